/*
 * Turns JSON text into JsonValue trees and back, leaving tokenizing and printing to nlohmann's
 * ordered_json. Parse feeds the parser's events to a Builder, which keeps a stack of open
 * containers and hands each finished value to the container around it, or to the root when the
 * stack is empty. Dump goes the other way: it rebuilds an ordered_json tree and prints that. Reads
 * of the wrong type answer with a fallback, an empty text or one shared null value, so lookups can
 * be chained without checks. Append and Set turn a null value into an array or object on first use
 * and ignore other types.
 */
#include "engine/data/Json.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <nlohmann/json.hpp>

namespace engine {

// The parser appends members as it reads them; a name seen before in the same object
// replaces that member's value, as Set does, found through an index instead of a search.
struct JsonMembers {
  // Whoever writes through this reference must keep the names unique: Find stops at the first
  // match, and ToNlohmann copies the members without looking for duplicates.
  static std::vector<JsonValue::Member>& Of(JsonValue& v) { return v.members_; }
};

namespace {

using ojson = nlohmann::ordered_json;

// Objects up to this many members are searched; larger ones get an index of their names.
constexpr size_t kSearchedMembers = 16;

// Nesting deeper than this is refused while parsing.
constexpr int kMaxDepth = 256;

// Builds the value while the parser reads, one container per open bracket, so that the
// nesting limit is enforced before anything deeper is read: a hostile text can neither
// exhaust the stack nor make us hold a deep tree.
class Builder {
 public:
  using number_integer_t = ojson::number_integer_t;
  using number_unsigned_t = ojson::number_unsigned_t;
  using number_float_t = ojson::number_float_t;
  using string_t = ojson::string_t;
  using binary_t = ojson::binary_t;

  // The parser calls these handlers by name as it reads; true lets it go on, false stops the
  // parse.
  bool null() { return Put(JsonValue()); }
  bool boolean(bool b) { return Put(JsonValue(b)); }
  bool number_integer(number_integer_t v) { return Put(JsonValue(static_cast<int64_t>(v))); }
  bool number_unsigned(number_unsigned_t u) {
    // An int64_t holds values up to 9223372036854775807 exactly; 9223372036854775808 is one too
    // many, so it is kept as a double and IsInteger() is false for it.
    if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Put(JsonValue(static_cast<int64_t>(u)));
    return Put(JsonValue(static_cast<double>(u)));
  }
  bool number_float(number_float_t v, const string_t&) { return Put(JsonValue(v)); }
  bool string(string_t& s) { return Put(JsonValue(std::move(s))); }
  bool binary(binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) { return Open(JsonValue::MakeObject()); }
  bool key(string_t& k) {
    // The name waits in its own object's frame until the value is complete. While a nested
    // container is being read, that one has a frame of its own, so the outer name is not
    // overwritten.
    open_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(JsonValue::MakeArray()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
    return Fail("malformed JSON at byte " + std::to_string(position));
  }

  JsonValue root;
  std::string error;

 private:
  struct Frame {
    JsonValue value;
    std::string key;  // the member being read, in an object
    std::unordered_map<std::string, size_t> index;  // name to member, once the object is large
  };

  bool Open(JsonValue container) {
    // Tested before the push: with 256 containers open, the next bracket is refused.
    if (open_.size() >= static_cast<size_t>(kMaxDepth))
      return Fail("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    open_.push_back({std::move(container), {}, {}});
    return true;
  }
  bool Close() {
    // The value is moved out before the pop destroys its frame. After the pop the top of the stack
    // is the parent, so Put adds the finished container there, or makes it the root.
    JsonValue done = std::move(open_.back().value);
    open_.pop_back();
    return Put(std::move(done));
  }
  bool Put(JsonValue v) {
    if (open_.empty()) {
      root = std::move(v);
    } else if (JsonValue& parent = open_.back().value; parent.IsArray()) {
      parent.Append(std::move(v));
    } else {
      AddMember(open_.back(), std::move(v));
    }
    return true;
  }
  // A repeated name keeps its first place and takes the last value: {"a":1,"b":2,"a":3} gives a=3,
  // then b=2.
  static void AddMember(Frame& f, JsonValue v) {
    std::vector<JsonValue::Member>& members = JsonMembers::Of(f.value);
    if (members.size() < kSearchedMembers) {
      for (auto& m : members)
        if (m.first == f.key) {
          m.second = std::move(v);
          return;
        }
    } else {
      // Built once, when a member arrives at an object that already has 16; from then on the
      // emplace below keeps it in step.
      if (f.index.empty())
        for (size_t i = 0; i < members.size(); ++i) f.index.emplace(members[i].first, i);
      // The position given is the one the new member will have after the append at the end. The
      // index holds its own copy of the name, so moving f.key there does no harm.
      auto [it, added] = f.index.emplace(f.key, members.size());
      if (!added) {
        members[it->second].second = std::move(v);
        return;
      }
    }
    members.emplace_back(std::move(f.key), std::move(v));
  }
  bool Fail(std::string why) {
    // The first reason is the one reported; the false makes the parser stop.
    if (error.empty()) error = std::move(why);
    return false;
  }

  std::vector<Frame> open_;
};

// Recurses once per nesting level. Integers go over as int64_t, so they print with all their
// digits instead of passing through a double.
ojson ToNlohmann(const JsonValue& v) {
  switch (v.type()) {
    case JsonValue::Type::Null: return nullptr;
    case JsonValue::Type::Bool: return v.AsBool();
    case JsonValue::Type::Number:
      if (v.IsInteger()) return v.AsInt64();
      if (!std::isfinite(v.AsDouble())) return nullptr;  // JSON has no infinities
      return v.AsDouble();
    case JsonValue::Type::String: return v.AsString();
    case JsonValue::Type::Array: {
      ojson a = ojson::array();
      for (const auto& e : v.elements()) a.push_back(ToNlohmann(e));
      return a;
    }
    case JsonValue::Type::Object: {
      // The names are unique already: appended without the map's search for each.
      ojson o = ojson::object();
      // ordered_json keeps an object as a vector of pairs; seen as that vector, it takes members
      // at the end in their stored order.
      auto& members = static_cast<ojson::object_t::Container&>(o.get_ref<ojson::object_t&>());
      members.reserve(v.members().size());
      for (const auto& [k, e] : v.members()) members.emplace_back(k, ToNlohmann(e));
      return o;
    }
  }
  return nullptr;
}

const JsonValue& NullValue() {
  // Static, so the references handed out by the index operators stay valid after the call.
  static const JsonValue n;
  return n;
}

}  // namespace

std::optional<JsonValue> JsonValue::Parse(const std::string& text, std::string* error) {
  Builder b;
  bool ok = false;
  try {
    // The whole text must be one value: anything but white space after it is an error too.
    ok = ojson::sax_parse(text, &b);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    // The builder has no reason of its own when an exception ended the parse, hence the general
    // text.
    if (error) *error = b.error.empty() ? "malformed JSON" : b.error;
    return std::nullopt;
  }
  return std::move(b.root);
}

std::string JsonValue::Dump(int indent) const {
  return ToNlohmann(*this).dump(indent, ' ', false, ojson::error_handler_t::replace);
}

int JsonValue::AsInt(int fallback) const {
  if (!IsNumber()) return fallback;
  if (isInteger_) {
    if (integer_ < std::numeric_limits<int>::min() || integer_ > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(integer_);
  }
  // 3.0 gives 3 and 3.5 the fallback. NaN differs from itself and so ends here as well; infinities
  // pass this test and fail the range test below.
  if (number_ != std::floor(number_)) return fallback;
  if (number_ < static_cast<double>(std::numeric_limits<int>::min()) ||
      number_ > static_cast<double>(std::numeric_limits<int>::max()))
    return fallback;
  return static_cast<int>(number_);
}

int64_t JsonValue::AsInt64(int64_t fallback) const {
  if (!IsNumber()) return fallback;
  if (isInteger_) return integer_;
  // 2^63 itself is out of range; below it every double converts.
  constexpr double kLimit = 9223372036854775808.0;
  // Written as a negated range so that NaN, for which both comparisons are false, takes the
  // fallback. -2.7 gives -2.
  if (!(number_ >= -kLimit && number_ < kLimit)) return fallback;
  return static_cast<int64_t>(number_);
}

const std::string& JsonValue::AsString() const {
  static const std::string empty;
  return IsString() ? string_ : empty;
}

size_t JsonValue::size() const {
  if (IsArray()) return elements_.size();
  if (IsObject()) return members_.size();
  return 0;
}

const JsonValue& JsonValue::operator[](size_t i) const {
  if (!IsArray() || i >= elements_.size()) return NullValue();
  return elements_[i];
}

void JsonValue::Append(JsonValue v) {
  if (type_ == Type::Null) type_ = Type::Array;
  if (type_ != Type::Array) return;
  elements_.push_back(std::move(v));
}

const JsonValue* JsonValue::Find(const std::string& name) const {
  if (!IsObject()) return nullptr;
  for (const auto& m : members_)
    if (m.first == name) return &m.second;
  return nullptr;
}

const JsonValue& JsonValue::operator[](const std::string& name) const {
  const JsonValue* v = Find(name);
  return v ? *v : NullValue();
}

void JsonValue::Set(const std::string& name, JsonValue v) {
  if (type_ == Type::Null) type_ = Type::Object;
  if (type_ != Type::Object) return;
  for (auto& m : members_)
    if (m.first == name) {
      m.second = std::move(v);
      return;
    }
  members_.emplace_back(name, std::move(v));
}

bool JsonValue::operator==(const JsonValue& o) const {
  if (type_ != o.type_) return false;
  switch (type_) {
    case Type::Null: return true;
    case Type::Bool: return bool_ == o.bool_;
    // Two integers compare exactly, since 2^53 and 2^53 + 1 are the same double. If either side is
    // not an integer the doubles decide, so 1 equals 1.0.
    case Type::Number: return isInteger_ && o.isInteger_ ? integer_ == o.integer_ : number_ == o.number_;
    case Type::String: return string_ == o.string_;
    case Type::Array: return elements_ == o.elements_;
    // Compared as a list, so the same members in another order are not equal.
    case Type::Object: return members_ == o.members_;
  }
  return false;
}

const char* ToString(JsonValue::Type t) {
  switch (t) {
    case JsonValue::Type::Null: return "null";
    case JsonValue::Type::Bool: return "a boolean";
    case JsonValue::Type::Number: return "a number";
    case JsonValue::Type::String: return "a text";
    case JsonValue::Type::Array: return "an array";
    case JsonValue::Type::Object: return "an object";
  }
  return "?";
}

}  // namespace engine
