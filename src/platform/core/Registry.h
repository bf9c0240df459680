#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/LoadContext.h"
#include "platform/core/TypeSlot.h"
#include "platform/core/Value.h"
#include "platform/time/Sequence.h"

namespace engine {

/// The kind of the single argument a method takes when called by name.
enum class ArgKind { None, Int, Float, Bool, String, Object };

/// A component field known by name.
struct FieldInfo {
  std::string name;
  std::string kind;
  std::function<void(Component&, const nlohmann::json&, const LoadContext&)> load;
  std::function<Value(Component&)> get;
  std::function<void(Component&, const Value&)> set;
  /// The object held at `index` of an array field (or the field itself for index -1), or nullptr.
  std::function<Object*(Component&, int index)> object_at;
  std::function<void(Component&)> label;  ///< stamps field names into the component's Refs
};

/// A method callable by name with zero or one argument.
struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> call;
};

/// A timed sequence startable by name.
struct SequenceInfo {
  std::string name;
  std::function<Sequence(Component&)> make;
};

/// A static field shared by the game, with its start-of-run value.
struct StaticInfo {
  std::string name;
  std::function<Value()> get;
  std::function<void(const Value&)> set;
  std::function<void()> reset;    ///< back to the start-of-run value
  std::function<void()> capture;  ///< records the current value as the start-of-run value
};

/// Everything the engine knows of one component type.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  int order = 0;
  bool has_update = false;
  bool has_late_update = false;
  bool has_pointer_handler = false;
  std::function<std::shared_ptr<Component>()> factory;
  std::function<bool(const Component&)> is_instance;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<SequenceInfo> sequences;
  std::vector<StaticInfo> statics;
  std::vector<std::type_index> bases;

  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
  const SequenceInfo* sequence(std::string_view n) const;
  const StaticInfo* static_field(std::string_view n) const;
};

template <typename T>
class Schema;

/// Every component type by name: factories, execution order, fields, methods, sequences, statics.
class Registry {
 public:
  /// The registry of the program (built on first use from every registered type).
  static Registry& instance();

  /// The type registered as `name`, or nullptr.
  const TypeInfo* find(std::string_view name) const;
  /// The type registered for `type`, or nullptr.
  const TypeInfo* find(std::type_index type) const;
  /// Every registered type, by name.
  const std::map<std::string, TypeInfo, std::less<>>& types() const { return types_; }
  /// Creates a component of the named type, or nullptr.
  std::shared_ptr<Component> create(std::string_view name) const;
  /// Calls `method` on `component`, converting `arg` to the method's argument kind; throws
  /// ValueError.
  static void call(Component& component, std::string_view method, const Value& arg);
  /// Puts every static field back to its start-of-run value (a fresh run in the same process).
  void reset_statics() const;

  /// Queues a type for registration; `describe` runs when the registry is first used.
  template <typename T>
  static void add(const char* name);

 private:
  struct Pending {
    std::string name;
    std::type_index type;
    std::function<void(TypeInfo&)> build;
  };
  static std::vector<Pending>& pending();
  void build();
  void merge_bases(TypeInfo& info, int depth);

  std::map<std::string, TypeInfo, std::less<>> types_;
  std::map<std::type_index, const TypeInfo*> by_type_;
};

namespace registry_detail {

template <typename A>
struct ArgOf;
template <>
struct ArgOf<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int from(const Value& v) { return codec_detail::to_int(v); }
};
template <>
struct ArgOf<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float from(const Value& v) { return codec_detail::to_float(v); }
};
template <>
struct ArgOf<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool from(const Value& v) { return codec_detail::to_bool(v); }
};
template <>
struct ArgOf<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static std::string from(const Value& v) { return codec_detail::to_text(v); }
};
GameObject* game_object_of(const Value& v);
template <>
struct ArgOf<GameObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static GameObject* from(const Value& v) { return game_object_of(v); }
};
template <>
struct ArgOf<Ref<GameObject>> {
  static constexpr ArgKind kind = ArgKind::Object;
  static Ref<GameObject> from(const Value& v) { return Ref<GameObject>(game_object_of(v)); }
};
}  // namespace registry_detail

/// The description of one component type, filled by its `describe` function.
template <typename T>
class Schema {
 public:
  explicit Schema(TypeInfo& info) : info_(info) {}

  /// Runs this type's start before (lower) or after (higher) the default order 0.
  Schema& order(int execution_order) {
    info_.order = execution_order;
    return *this;
  }
  /// Makes the fields, methods and sequences of the registered base type `B` part of this type.
  template <typename B>
  Schema& inherits() {
    static_assert(std::is_base_of_v<B, T>);
    info_.bases.emplace_back(typeid(B));
    return *this;
  }
  /// A field set from scene files and read and written by name.
  template <typename M, typename Owner>
  Schema& field(const char* name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo f;
    f.name = name;
    f.kind = FieldCodec<M>::kind;
    f.load = [member](Component& c, const nlohmann::json& j, const LoadContext& ctx) {
      M& field = static_cast<T&>(c).*member;
      FieldCodec<M>::load(field, j, ctx.reading(&field));
    };
    f.get = [member](Component& c) { return FieldCodec<M>::get(static_cast<T&>(c).*member); };
    f.set = [member](Component& c, const Value& v) {
      FieldCodec<M>::set(static_cast<T&>(c).*member, v);
    };
    f.object_at = [member](Component& c, int index) -> Object* {
      return object_at(static_cast<T&>(c).*member, index);
    };
    f.label = [member, name](Component& c) { stamp(static_cast<T&>(c).*member, name); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  /// A field as above whose component hears of every write by name through `changed`.
  template <typename M, typename Owner, typename Listener>
  Schema& field(const char* name, M Owner::*member, void (Listener::*changed)()) {
    field(name, member);
    auto& set = info_.fields.back().set;
    set = [member, changed](Component& c, const Value& v) {
      FieldCodec<M>::set(static_cast<T&>(c).*member, v);
      (static_cast<T&>(c).*changed)();
    };
    return *this;
  }
  /// A method callable by name (bindings, delayed calls, the runner); zero or one argument.
  template <typename R, typename Owner>
  Schema& method(const char* name, R (Owner::*fn)()) {
    info_.methods.push_back(
        {name, ArgKind::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <typename R, typename Owner, typename A>
  Schema& method(const char* name, R (Owner::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    using Conv = registry_detail::ArgOf<Arg>;
    info_.methods.push_back({name, Conv::kind, [fn](Component& c, const Value& v) {
                               (static_cast<T&>(c).*fn)(Conv::from(v));
                             }});
    return *this;
  }
  /// A timed sequence startable and stoppable by name.
  template <typename Owner>
  Schema& sequence(const char* name, Sequence (Owner::*fn)()) {
    info_.sequences.push_back({name, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  /// A static field shared across scenes; its value at registry start is its start-of-run value.
  template <typename M>
  Schema& static_field(const char* name, M* storage) {
    auto initial = std::make_shared<M>();
    StaticInfo s;
    s.name = name;
    s.get = [storage] { return FieldCodec<M>::get(*storage); };
    s.set = [storage](const Value& v) { FieldCodec<M>::set(*storage, v); };
    s.reset = [storage, initial] { *storage = *initial; };
    s.capture = [storage, initial] { *initial = *storage; };
    info_.statics.push_back(std::move(s));
    return *this;
  }

 private:
  template <typename M>
  static Object* object_at(M& value, int index) {
    if constexpr (is_ref<M>::value) {
      return index < 0 ? FieldCodec<M>::object(value) : nullptr;
    } else if constexpr (is_vector<M>::value) {
      if (index < 0 || index >= static_cast<int>(value.size())) return nullptr;
      return object_at(value[static_cast<std::size_t>(index)], -1);
    } else {
      (void)value;
      (void)index;
      return nullptr;
    }
  }
  template <typename M>
  static void stamp(M& value, const char* name) {
    if constexpr (is_ref<M>::value) {
      value.set_label(name);
    } else if constexpr (is_vector<M>::value) {
      for (auto& element : value) stamp(element, name);
    } else {
      (void)value;
      (void)name;
    }
  }

  TypeInfo& info_;
};

template <typename T>
void Registry::add(const char* name) {
  pending().push_back(
      {name, typeid(T), [](TypeInfo& info) {
         info.type = typeid(T);
         info.has_update = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
         info.has_late_update =
             !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
         info.has_pointer_handler =
             !std::is_same_v<decltype(&T::OnPointerDown), decltype(&Component::OnPointerDown)> ||
             !std::is_same_v<decltype(&T::OnPointerUp), decltype(&Component::OnPointerUp)>;
         if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
           info.factory = [] { return std::make_shared<T>(); };
         }
         info.is_instance = [](const Component& c) {
           return dynamic_cast<const T*>(&c) != nullptr;
         };
         Schema<T> schema(info);
         T::describe(schema);
         registry_detail::slot<T>() = &info;
       }});
}

/// Registers a component type with the registry at program start.
template <typename T>
struct Registrar {
  explicit Registrar(const char* name) { Registry::add<T>(name); }
};

}  // namespace engine

/// Registers `Type` (which has `static void describe(engine::Schema<Type>&)`) under its own name.
#define ENGINE_REGISTER(Type) static const ::engine::Registrar<Type> registrar_##Type(#Type)
