/*
 * Picks at compile time, from a field's C++ type, the code that fills it from JSON and trades it
 * with a `Value` by name. A codec holds no state: `load`, `get` and `set` are static and work on
 * the field passed in. JSON refused here ends in a `LoadError` through `ctx.fail`, and a refused
 * `set` in a `ValueError`. Asset references resolve during reading, while references to objects
 * and components are queued with `ctx.defer`, so those fields must keep their addresses until the
 * queue has run. Arrays pass each element to the codec of the element type.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace engine {

// Matches exactly `Ref<T>`, with `target` as the type pointed to; a const-qualified `Ref<T>` falls
// to the false case, so strip qualifiers first.
template <typename T>
struct is_ref : std::false_type {};
template <typename T>
struct is_ref<Ref<T>> : std::true_type {
  using target = T;
};
template <typename T>
struct is_vector : std::false_type {};
template <typename T>
struct is_vector<std::vector<T>> : std::true_type {
  using element = T;
};
template <typename T>
struct is_shared : std::false_type {};
template <typename T>
struct is_shared<std::shared_ptr<T>> : std::true_type {
  using target = T;
};

/// Raised when a runner or a binding passes a value of the wrong kind for a field or argument.
class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads a value of a field from a scene file and converts it to and from a `Value` by name.
template <typename M>
struct FieldCodec {
  // The condition depends on `M`, so it fails only when a field of an unsupported type
  // instantiates this template, not when the header is parsed.
  static_assert(sizeof(M) == 0, "this field type has no codec");
};

namespace codec_detail {

int to_int(const Value& v);
float to_float(const Value& v);
bool to_bool(const Value& v);
std::string to_text(const Value& v);
float json_number(const nlohmann::json& j, const LoadContext& ctx);
// The `set` functions below take a null result as the request to clear the field.
Object* object_of(const Value& v);

template <int N>
glm::vec<N, float> json_vec(const nlohmann::json& j, const LoadContext& ctx) {
  // The size must match exactly: for N = 3, both [1, 2] and [1, 2, 3, 4] are refused.
  if (!j.is_array() || j.size() != N)
    ctx.fail("expected an array of " + std::to_string(N) + " numbers");
  glm::vec<N, float> v;
  // Fills a local first, so a number that fails to read leaves the caller's field untouched; the
  // index in the context makes the error name that element.
  for (int i = 0; i < N; ++i) v[i] = json_number(j[i], ctx.at(static_cast<std::size_t>(i)));
  return v;
}

}  // namespace codec_detail

template <>
struct FieldCodec<int> {
  static constexpr const char* kind = "int";
  static void load(int& f, const nlohmann::json& j, const LoadContext& ctx) {
    // Tests how the number is written in JSON, not its value: 3 passes, 3.0 is a float and fails.
    if (!j.is_number_integer() && !j.is_number_unsigned()) ctx.fail("expected an integer");
    const auto v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) ctx.fail("integer out of the 32-bit range");
    f = static_cast<int>(v);
  }
  static Value get(const int& f) { return f; }
  static void set(int& f, const Value& v) { f = codec_detail::to_int(v); }
};

template <>
struct FieldCodec<float> {
  static constexpr const char* kind = "float";
  static void load(float& f, const nlohmann::json& j, const LoadContext& ctx) {
    f = codec_detail::json_number(j, ctx);
  }
  static Value get(const float& f) { return f; }
  static void set(float& f, const Value& v) { f = codec_detail::to_float(v); }
};

template <>
struct FieldCodec<bool> {
  static constexpr const char* kind = "bool";
  static void load(bool& f, const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false");
    f = j.get<bool>();
  }
  static Value get(const bool& f) { return f; }
  static void set(bool& f, const Value& v) { f = codec_detail::to_bool(v); }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kind = "string";
  static void load(std::string& f, const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a string");
    f = j.get<std::string>();
  }
  static Value get(const std::string& f) { return f; }
  static void set(std::string& f, const Value& v) { f = codec_detail::to_text(v); }
};

template <int N>
struct FieldCodec<glm::vec<N, float>> {
  static constexpr const char* kind = "vector";
  static void load(glm::vec<N, float>& f, const nlohmann::json& j, const LoadContext& ctx) {
    f = codec_detail::json_vec<N>(j, ctx);
  }
  // Reading by name yields the empty value and writing throws, so of the three functions only
  // `load` gives a vector field its contents.
  static Value get(const glm::vec<N, float>&) { return std::monostate{}; }
  static void set(glm::vec<N, float>&, const Value&) {
    throw ValueError("vector fields cannot be set by name");
  }
};

template <>
struct FieldCodec<Color> {
  static constexpr const char* kind = "color";
  static void load(Color& f, const nlohmann::json& j, const LoadContext& ctx) {
    // The size is settled before the indexing below, which relies on at least three elements.
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
      ctx.fail("expected [r, g, b] or [r, g, b, a]");
    f.r = codec_detail::json_number(j[0], ctx.at(std::size_t{0}));
    f.g = codec_detail::json_number(j[1], ctx.at(1));
    f.b = codec_detail::json_number(j[2], ctx.at(2));
    // Alpha is optional and defaults to opaque: [1, 0, 0] gives a = 1.
    f.a = j.size() == 4 ? codec_detail::json_number(j[3], ctx.at(3)) : 1.0f;
  }
  static Value get(const Color&) { return std::monostate{}; }
  static void set(Color&, const Value&) { throw ValueError("colour fields cannot be set by name"); }
};

// Enums travel as their integer value, both in files and by name: a file holds 2, and an
// enumerator's name in quotes is refused by the int codec.
template <typename E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static constexpr const char* kind = "enum";
  static void load(E& f, const nlohmann::json& j, const LoadContext& ctx) {
    // The int codec needs an int to write to; the enum is assigned only after it succeeds.
    int v = 0;
    FieldCodec<int>::load(v, j, ctx);
    f = static_cast<E>(v);
  }
  static Value get(const E& f) { return static_cast<int>(f); }
  static void set(E& f, const Value& v) { f = static_cast<E>(codec_detail::to_int(v)); }
};

// Handles references to assets, to scene objects and to components; `if constexpr` keeps only the
// branch that fits `T`, since the three are looked up in different ways.
template <typename T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kind = "reference";
  static void load(Ref<T>& f, const nlohmann::json& j, const LoadContext& ctx) {
    // An explicit null clears the reference at once and queues nothing.
    if (j.is_null()) {
      f.reset();
      return;
    }
    if (!j.is_string()) ctx.fail("expected a path or an asset name");
    const std::string path = j.get<std::string>();
    if constexpr (std::is_base_of_v<Asset, T>) {
      // Whatever standard exception the asset lookup throws becomes a `LoadError` that also names
      // the position of this reference in the file being read.
      try {
        f = Ref<T>(Assets::get<T>(path));
      } catch (const std::exception& e) {
        ctx.fail(e.what());
      }
    } else {
      // The target may come later in the file, so look it up once every object exists.
      ctx.defer([&f, path, ctx = ctx.detached()] {
        // Runs after `load` has returned, hence the copies: the path is owned, and the detached
        // context no longer points to parent contexts on the stack. The field itself is held by
        // reference, so it must neither move nor die before the queue runs.
        GameObject& target = ctx.resolve_object(path);
        if constexpr (std::is_same_v<T, GameObject>) {
          f.reset(&target);
        } else {
          // The path names an object, so the component is looked up on it; the first live one of
          // type `T` or derived wins.
          T* component = target.get_component<T>();
          if (component == nullptr)
            ctx.fail("object '" + path + "' has no component of the field's type");
          f.reset(component);
        }
      });
    }
  }
  // Stored as the common base pointer; `set` recovers the concrete type with `dynamic_cast`.
  static Value get(const Ref<T>& f) { return static_cast<Object*>(f.get()); }
  static void set(Ref<T>& f, const Value& v) {
    Object* o = codec_detail::object_of(v);
    if (o == nullptr) {
      f.reset();
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      // A component stands for its object here, so passing an object's transform to a
      // `Ref<GameObject>` field stores the object.
      if (auto* c = dynamic_cast<Component*>(o)) o = &c->game_object();
      auto* g = dynamic_cast<GameObject*>(o);
      if (g == nullptr) throw ValueError("expected an object");
      f.reset(g);
    } else if constexpr (std::is_base_of_v<Component, T>) {
      // Tries the value itself first, then, if it is an object, its first matching component. For
      // a `Ref<Transform>` field, a transform is stored as it is, and a scene object gives its own
      // transform.
      T* t = dynamic_cast<T*>(o);
      if (auto* g = dynamic_cast<GameObject*>(o); g != nullptr && t == nullptr)
        t = g->get_component<T>();
      if (t == nullptr) throw ValueError("the object has no component of the field's type");
      f.reset(t);
    } else {
      T* t = dynamic_cast<T*>(o);
      if (t == nullptr) throw ValueError("expected an asset of the field's type");
      f.reset(t);
    }
  }
  // Gives the scene object behind a component reference; references to objects and assets give
  // their target unchanged, and null stays null.
  static Object* object(const Ref<T>& f) {
    Object* o = f.get();
    if constexpr (std::is_base_of_v<Component, T>) {
      if (o != nullptr) return &static_cast<Component*>(o)->game_object();
    }
    return o;
  }
};

template <typename T>
struct FieldCodec<std::shared_ptr<T>> {
  static constexpr const char* kind = "shared";
  static void load(std::shared_ptr<T>&, const nlohmann::json&, const LoadContext& ctx) {
    ctx.fail("this field is set at run time only");
  }
  static Value get(const std::shared_ptr<T>& f) { return static_cast<Object*>(f.get()); }
  // Turns the plain pointer in the `Value` back into shared ownership.
  static void set(std::shared_ptr<T>& f, const Value& v) {
    Object* o = codec_detail::object_of(v);
    if (o == nullptr) {
      f.reset();
      return;
    }
    T* t = dynamic_cast<T*>(o);
    if (t == nullptr) throw ValueError("value has the wrong type");
    // `shared_from_this` comes from `Object` and returns a pointer to that base; the static cast
    // is enough because the `dynamic_cast` above has proved the type. The object must already be
    // owned by a `shared_ptr`, otherwise this throws `std::bad_weak_ptr`.
    f = std::static_pointer_cast<T>(t->shared_from_this());
  }
};

template <typename E>
struct FieldCodec<std::vector<E>> {
  static constexpr const char* kind = "array";
  static void load(std::vector<E>& f, const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected an array");
    // Emptying first makes `resize` build each element anew, so nothing from an earlier read shows
    // through.
    f.clear();
    // Sized once, before any element loads: a reference element queues a fix holding its own
    // address, and growing the vector inside the loop could move it.
    f.resize(j.size());
    // `at` carries the address of the field being read down to the elements, so their queued fixes
    // share one flag and are dropped together when that field is read again.
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<E>::load(f[i], j[i], ctx.at(i));
  }
  static Value get(const std::vector<E>&) { return std::monostate{}; }
  static void set(std::vector<E>&, const Value&) {
    throw ValueError("array fields cannot be set as a whole by name");
  }
};

/// A running sequence's handle: read by name as whether it is set; it can only be cleared.
template <>
struct FieldCodec<SequenceHandle> {
  static constexpr const char* kind = "sequence";
  static void load(SequenceHandle&, const nlohmann::json&, const LoadContext& ctx) {
    ctx.fail("this field is set at run time only");
  }
  static Value get(const SequenceHandle& f) { return static_cast<bool>(f); }
  static void set(SequenceHandle& f, const Value& v) {
    // Checked before the assignment, so a refused value leaves the handle as it was.
    if (codec_detail::to_bool(v)) throw ValueError("a sequence handle can only be cleared");
    f = {};
  }
};

}  // namespace engine
