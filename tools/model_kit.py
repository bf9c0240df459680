"""Procedural modelling kit for tools/make_models.py: meshes built from boxes, lathes, lofts and
ellipsoids, baked ambient occlusion, and a glTF 2.0 binary (.glb) writer.

Standard library only. Every number that reaches a file is rounded first, so the same script
writes the same bytes on every machine.
"""
import json
import math
import struct

# ---- small vector and matrix helpers ---------------------------------------------------------


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalize(a, fallback=(0.0, 1.0, 0.0)):
    length = math.sqrt(dot(a, a))
    return scale(a, 1.0 / length) if length > 1e-12 else fallback


def lerp(a, b, t):
    return a + (b - a) * t


def clamp(x, lo=0.0, hi=1.0):
    return lo if x < lo else hi if x > hi else x


def smooth(t):
    t = clamp(t)
    return t * t * (3 - 2 * t)


def keyed(keys, x):
    """Smoothly interpolated value of a curve given as [(x, value), ...] sorted by x."""
    if x <= keys[0][0]:
        return keys[0][1]
    for (x0, v0), (x1, v1) in zip(keys, keys[1:]):
        if x <= x1:
            return lerp(v0, v1, smooth((x - x0) / (x1 - x0)))
    return keys[-1][1]


# A transform is a 3x4 row-major matrix: ((r00, r01, r02, tx), ...).
IDENTITY = ((1.0, 0.0, 0.0, 0.0), (0.0, 1.0, 0.0, 0.0), (0.0, 0.0, 1.0, 0.0))


def compose(*ms):
    """compose(A, B, C) applies C first, then B, then A."""
    out = IDENTITY
    for m in ms:
        out = tuple(tuple(sum(out[r][k] * m[k][c] for k in range(3)) + (out[r][3] if c == 3 else 0.0)
                          for c in range(4)) for r in range(3))
    return out


def translate(x, y, z):
    return ((1.0, 0.0, 0.0, x), (0.0, 1.0, 0.0, y), (0.0, 0.0, 1.0, z))


def scaling(x, y, z):
    return ((x, 0.0, 0.0, 0.0), (0.0, y, 0.0, 0.0), (0.0, 0.0, z, 0.0))


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((1.0, 0.0, 0.0, 0.0), (0.0, c, -s, 0.0), (0.0, s, c, 0.0))


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, 0.0, s, 0.0), (0.0, 1.0, 0.0, 0.0), (-s, 0.0, c, 0.0))


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, -s, 0.0, 0.0), (s, c, 0.0, 0.0), (0.0, 0.0, 1.0, 0.0))


def apply(m, p):
    return tuple(m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3] for r in range(3))


def apply_normal(m, n):
    # The cofactor matrix is the inverse transpose times the determinant: a mirror would turn
    # the normal inside out unless its sign is taken back out.
    a = [row[:3] for row in m]
    cof = [cross(a[(r + 1) % 3], a[(r + 2) % 3]) for r in range(3)]
    sign = -1.0 if mirrored(m) else 1.0
    return normalize(tuple(sign * (cof[0][i] * n[0] + cof[1][i] * n[1] + cof[2][i] * n[2])
                           for i in range(3)))


def mirrored(m):
    det = dot(cross(m[0][:3], m[1][:3]), m[2][:3])
    return det < 0


# ---- colours and materials -------------------------------------------------------------------


def linear(rgb255):
    """An sRGB colour in 0..255 as the linear factors glTF expects."""
    return tuple(round((c / 255.0) ** 2.2, 4) for c in rgb255)


class Material:
    """`texture` names a picture (a world texture) multiplied with the colour; the mesh's texture
    coordinates then run in tiles of that picture, so one picture repeats over a long road."""

    def __init__(self, name, rgb, metallic=0.0, roughness=0.7, alpha=1.0, emissive=None,
                 texture=None):
        self.name = name
        self.rgb = linear(rgb)
        self.metallic, self.roughness, self.alpha = metallic, roughness, alpha
        self.emissive, self.texture = emissive, texture

    def gltf(self, texture_index=None):
        pbr = {"baseColorFactor": list(self.rgb) + [self.alpha], "metallicFactor": self.metallic,
               "roughnessFactor": self.roughness}
        if texture_index is not None:
            pbr["baseColorTexture"] = {"index": texture_index}
        out = {"name": self.name, "pbrMetallicRoughness": pbr}
        if self.emissive:
            out["emissiveFactor"] = list(linear(self.emissive))
        if self.alpha < 1.0:
            out["alphaMode"] = "BLEND"
        return out


# ---- meshes ----------------------------------------------------------------------------------


class Part:
    """The triangles of one material inside a mesh."""

    def __init__(self):
        self.pos, self.nrm, self.uv, self.tris = [], [], [], []


class Mesh:
    """Triangles grouped by material. Builders take a transform `m` (default identity)."""

    def __init__(self):
        self.parts = {}

    def part(self, material):
        return self.parts.setdefault(material, Part())

    def triangle_count(self):
        return sum(len(p.tris) for p in self.parts.values())

    def add(self, material, verts, normals, tris, m=IDENTITY, uvs=None):
        part = self.part(material)
        base = len(part.pos)
        part.pos.extend(apply(m, v) for v in verts)
        part.nrm.extend(apply_normal(m, n) for n in normals)
        part.uv.extend(uvs if uvs else [(0.0, 0.0)] * len(verts))
        flip = mirrored(m)
        for a, b, c in tris:
            part.tris.append((base + a, base + c, base + b) if flip else (base + a, base + b, base + c))

    # -- flat-shaded shapes --

    def quad(self, material, a, b, c, d, m=IDENTITY):
        """One flat quad a-b-c-d, counter-clockwise seen from its front."""
        n = normalize(cross(sub(b, a), sub(c, a)))
        self.add(material, [a, b, c, d], [n] * 4, [(0, 1, 2), (0, 2, 3)], m,
                 [(0, 0), (1, 0), (1, 1), (0, 1)])

    def box(self, material, centre, size, m=IDENTITY, faces="+x-x+y-y+z-z"):
        """An axis-aligned box (before `m`); `faces` picks the sides drawn."""
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        corner = lambda sx, sy, sz: (cx + sx * hx, cy + sy * hy, cz + sz * hz)
        sides = {
            "+x": [(1, -1, 1), (1, -1, -1), (1, 1, -1), (1, 1, 1)],
            "-x": [(-1, -1, -1), (-1, -1, 1), (-1, 1, 1), (-1, 1, -1)],
            "+y": [(-1, 1, 1), (1, 1, 1), (1, 1, -1), (-1, 1, -1)],
            "-y": [(-1, -1, -1), (1, -1, -1), (1, -1, 1), (-1, -1, 1)],
            "+z": [(-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)],
            "-z": [(1, -1, -1), (-1, -1, -1), (-1, 1, -1), (1, 1, -1)],
        }
        for key, corners in sides.items():
            if key in faces:
                self.quad(material, *[corner(*c) for c in corners], m=m)

    def prism(self, material, outline, z0, z1, m=IDENTITY, caps=True):
        """A flat-shaded extrusion of a counter-clockwise x-y outline from z0 to z1."""
        n = len(outline)
        for i in range(n):
            (x0, y0), (x1, y1) = outline[i], outline[(i + 1) % n]
            self.quad(material, (x0, y0, z1), (x0, y0, z0), (x1, y1, z0), (x1, y1, z1), m)
        if caps:
            self.fan(material, [(x, y, z1) for x, y in outline], (0, 0, 1), m)
            self.fan(material, [(x, y, z0) for x, y in reversed(outline)], (0, 0, -1), m)

    def fan(self, material, ring, normal, m=IDENTITY):
        """A convex polygon (counter-clockwise seen along `normal`), fanned from its centroid."""
        c = scale(tuple(map(sum, zip(*ring))), 1.0 / len(ring))
        verts = [c] + list(ring)
        tris = [(0, i + 1, (i + 1) % len(ring) + 1) for i in range(len(ring))]
        self.add(material, verts, [normal] * len(verts), tris, m)

    # -- smooth shapes --

    def grid(self, material_of, rows, closed_u=True, m=IDENTITY, uv_of=None):
        """A smooth surface through rows of points (each row a ring when closed_u).

        material_of(i, j) names the material of the quad between rows i, i+1 and columns j, j+1;
        normals are averaged over the whole grid, so a surface split into materials stays smooth.
        """
        nr, nc = len(rows), len(rows[0])
        cols = nc if closed_u else nc - 1
        acc = [[(0.0, 0.0, 0.0)] * nc for _ in range(nr)]
        for i in range(nr - 1):
            for j in range(cols):
                j1 = (j + 1) % nc
                a, b, c, d = rows[i][j], rows[i][j1], rows[i + 1][j1], rows[i + 1][j]
                fn = cross(sub(c, a), sub(d, b))
                for (ii, jj) in ((i, j), (i, j1), (i + 1, j1), (i + 1, j)):
                    acc[ii][jj] = add(acc[ii][jj], fn)
        for i in range(nr - 1):
            for j in range(cols):
                j1 = (j + 1) % nc
                idx = [(i, j), (i, j1), (i + 1, j1), (i + 1, j)]
                verts = [rows[a][b] for a, b in idx]
                normals = [normalize(acc[a][b], normalize(cross(sub(verts[2], verts[0]),
                                                                 sub(verts[3], verts[1]))))
                           for a, b in idx]
                uvs = [uv_of(a, b) for a, b in idx] if uv_of else None
                self.add(material_of(i, j), verts, normals, [(0, 1, 2), (0, 2, 3)], m, uvs)

    def lathe(self, material, profile, segments=16, m=IDENTITY, sx=1.0, sz=1.0, arc=360.0):
        """Turns a profile [(radius, y), ...] (bottom to top) about the y axis.

        The outside faces outwards when the profile climbs; sx, sz squash it into an ellipse.
        """
        closed = arc >= 360.0
        steps = segments if closed else segments + 1
        rows = []
        for r, y in profile:
            row = []
            for k in range(steps):
                a = math.radians(arc * k / segments)
                row.append((r * math.sin(a) * sx, y, r * math.cos(a) * sz))
            rows.append(row)
        mats = material if callable(material) else (lambda i, j: material)
        self.grid(mats, rows, closed_u=closed, m=m)

    def ellipsoid(self, material, centre, radii, segments=12, rings=8, m=IDENTITY):
        profile = [(math.sin(math.pi * k / rings), -math.cos(math.pi * k / rings))
                   for k in range(rings + 1)]
        inner = compose(m, translate(*centre), scaling(*radii))
        self.lathe(material, profile, segments, inner)

    def tube(self, material, a, b, radius, segments=8, caps=True, m=IDENTITY, r_end=None):
        """A cylinder (a cone when r_end is given) from point a to point b."""
        axis = sub(b, a)
        length = math.sqrt(dot(axis, axis))
        r1 = radius if r_end is None else r_end
        xf = compose(m, translate(*a), align_y(axis))
        self.lathe(material, [(radius, 0.0), (r1, length)], segments, xf)
        if caps:
            self.disc(material, radius, 0.0, segments, xf, up=False)
            self.disc(material, r1, length, segments, xf, up=True)

    def disc(self, material, radius, y, segments, m=IDENTITY, up=True):
        """A flat disc at height y facing up (or down)."""
        if radius <= 0:
            return
        pts = [(radius * math.sin(2 * math.pi * k / segments), y,
                radius * math.cos(2 * math.pi * k / segments)) for k in range(segments)]
        self.fan(material, pts if up else pts[::-1], (0, 1, 0) if up else (0, -1, 0), m)

    def merge(self, other, m=IDENTITY):
        for material, part in other.parts.items():
            self.add(material, part.pos, part.nrm, part.tris, m, part.uv)


def align_y(axis):
    """A rotation taking +y onto `axis` (its length is ignored)."""
    y = normalize(axis)
    helper = (1.0, 0.0, 0.0) if abs(y[0]) < 0.9 else (0.0, 0.0, 1.0)
    x = normalize(cross(y, helper))
    z = cross(x, y)
    return ((x[0], y[0], z[0], 0.0), (x[1], y[1], z[1], 0.0), (x[2], y[2], z[2], 0.0))


# ---- baked ambient occlusion -----------------------------------------------------------------


def ground_ao(floor=0.55, reach=0.6, under=0.45):
    """Occlusion from the ground and from facing down: a cheap stand-in for a hemisphere bake.

    Near y = 0 a surface sees half the sky at most; faces pointing down see only the dark ground.
    """
    def ao(p, n):
        height = 1.0 - (1.0 - floor) * math.exp(-max(p[1], 0.0) / reach)
        facing = lerp(under, 1.0, 0.5 + 0.5 * n[1]) if n[1] < 0 else lerp(0.85, 1.0, n[1])
        return height * facing
    return ao


# ---- glTF binary writer ----------------------------------------------------------------------


class Node:
    def __init__(self, name, mesh=None, translation=(0.0, 0.0, 0.0), children=()):
        self.name, self.mesh, self.translation, self.children = name, mesh, translation, list(children)


def r6(x):
    v = round(x, 5)
    return 0.0 if v == 0 else v


# Trilinear filtering, repeating both ways.
REPEATING_SAMPLER = {"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}


class GlbWriter:
    """`pictures(name)` gives the PNG bytes of a material's texture; they are embedded."""

    def __init__(self, materials, ao, pictures=None):
        self.materials, self.ao, self.pictures = materials, ao, pictures
        self.bin = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "confetti-drive tools/make_models.py"},
                    "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [], "meshes": [],
                    "materials": [], "accessors": [], "bufferViews": [], "buffers": []}
        self.material_index = {}

    def view(self, data, target):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target is not None:
            view["target"] = target
        self.doc["bufferViews"].append(view)
        self.bin.extend(data)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, data, component, count, kind, target, extra=None):
        acc = {"bufferView": self.view(data, target), "componentType": component, "count": count,
               "type": kind}
        acc.update(extra or {})
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def material(self, name):
        if name not in self.material_index:
            self.material_index[name] = len(self.doc["materials"])
            material = self.materials[name]
            texture = self.texture(material.texture) if material.texture else None
            self.doc["materials"].append(material.gltf(texture))
        return self.material_index[name]

    def texture(self, picture):
        doc = self.doc
        if "samplers" not in doc:
            doc.update(samplers=[REPEATING_SAMPLER], images=[], textures=[])
        doc["images"].append({"name": picture, "mimeType": "image/png",
                              "bufferView": self.view(self.pictures(picture), None)})
        doc["textures"].append({"sampler": 0, "source": len(doc["images"]) - 1})
        return len(doc["textures"]) - 1

    def primitive(self, name, part):
        pos, nrm, uv, remap, seen = [], [], [], [], {}
        for p, n, t in zip(part.pos, part.nrm, part.uv):
            key = (tuple(r6(c) for c in p), tuple(round(c, 3) for c in n), tuple(r6(c) for c in t))
            if key not in seen:  # quads are built apart; shared corners become one vertex
                seen[key] = len(pos)
                pos.append(key[0])
                nrm.append(key[1])
                uv.append(key[2])
            remap.append(seen[key])
        lo = [min(p[i] for p in pos) for i in range(3)]
        hi = [max(p[i] for p in pos) for i in range(3)]
        attrs = {
            "POSITION": self.accessor(struct.pack("<%df" % (3 * len(pos)), *sum(pos, ())), 5126,
                                      len(pos), "VEC3", 34962, {"min": lo, "max": hi}),
            "NORMAL": self.accessor(struct.pack("<%df" % (3 * len(nrm)), *sum(nrm, ())), 5126,
                                    len(nrm), "VEC3", 34962),
            "TEXCOORD_0": self.accessor(struct.pack("<%df" % (2 * len(uv)), *sum(uv, ())), 5126,
                                        len(uv), "VEC2", 34962),
        }
        shade = bytearray()
        for p, n in zip(pos, nrm):
            v = int(round(clamp(self.ao(p, n)) * 255))
            shade.extend((v, v, v, 255))
        attrs["COLOR_0"] = self.accessor(bytes(shade), 5121, len(pos), "VEC4", 34962,
                                         {"normalized": True})
        flat = [remap[i] for t in part.tris for i in t]
        big = len(pos) > 65535
        indices = struct.pack("<%d%s" % (len(flat), "I" if big else "H"), *flat)
        index = self.accessor(indices, 5125 if big else 5123, len(flat), "SCALAR", 34963)
        return {"attributes": attrs, "indices": index, "material": self.material(name), "mode": 4}

    def mesh(self, name, mesh):
        prims = [self.primitive(mat, part) for mat, part in sorted(mesh.parts.items()) if part.tris]
        self.doc["meshes"].append({"name": name, "primitives": prims})
        return len(self.doc["meshes"]) - 1

    def node(self, node):
        index = len(self.doc["nodes"])
        entry = {"name": node.name}
        self.doc["nodes"].append(entry)
        if node.mesh is not None and node.mesh.triangle_count():
            entry["mesh"] = self.mesh(node.name, node.mesh)
        if any(node.translation):
            entry["translation"] = [r6(c) for c in node.translation]
        if node.children:
            entry["children"] = [self.node(child) for child in node.children]
        return index

    def encode(self, root):
        self.node(root)
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"].append({"byteLength": len(self.bin)})
        text = json.dumps(self.doc, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<II", len(text), 0x4E4F534A) + text + \
            struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin)
        return struct.pack("<III", 0x46546C67, 2, 12 + len(chunks)) + chunks


def sweep_rings(path, radius, segments):
    """Rings of `segments` points around a polyline, perpendicular to it (for pipes and trims)."""
    rings = []
    for k, p in enumerate(path):
        a, b = path[max(k - 1, 0)], path[min(k + 1, len(path) - 1)]
        t = normalize(sub(b, a))
        helper = (0.0, 1.0, 0.0) if abs(t[1]) < 0.9 else (1.0, 0.0, 0.0)
        u = normalize(cross(t, helper))
        v = cross(t, u)  # u, v, t right-handed: rings run counter-clockwise seen from ahead
        r = radius(k) if callable(radius) else radius
        rings.append([add(p, add(scale(u, r * math.cos(2 * math.pi * s / segments)),
                                 scale(v, r * math.sin(2 * math.pi * s / segments))))
                      for s in range(segments)])
    return rings
