#pragma once
// A small JSON value of our own, so that game code reads and writes JSON without seeing
// the parser behind it. Objects keep their members in the order they were written.
// Parsing never throws: a malformed text yields nullopt and an error text saying where.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class JsonValue {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, JsonValue>;

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool b) : type_(Type::Bool), bool_(b) {}
  JsonValue(int v) : type_(Type::Number), number_(v), integer_(v), isInteger_(true) {}
  // Kept exactly: a double holds only 53 bits.
  JsonValue(int64_t v) : type_(Type::Number), number_(static_cast<double>(v)), integer_(v), isInteger_(true) {}
  JsonValue(float v) : type_(Type::Number), number_(v) {}
  JsonValue(double v) : type_(Type::Number), number_(v) {}
  JsonValue(const char* s) : type_(Type::String), string_(s) {}
  JsonValue(std::string s) : type_(Type::String), string_(std::move(s)) {}

  static JsonValue MakeArray() { JsonValue v; v.type_ = Type::Array; return v; }
  static JsonValue MakeObject() { JsonValue v; v.type_ = Type::Object; return v; }

  // Parses a whole text. On failure returns nullopt and, when `error` is given, a short
  // description with the byte offset. Nesting deeper than 256 containers is refused as the
  // parser reaches it.
  static std::optional<JsonValue> Parse(const std::string& text, std::string* error = nullptr);
  // Compact text; `indent` >= 0 pretty-prints.
  std::string Dump(int indent = -1) const;

  Type type() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsBool() const { return type_ == Type::Bool; }
  bool IsNumber() const { return type_ == Type::Number; }
  // A number written without fraction or exponent.
  bool IsInteger() const { return type_ == Type::Number && isInteger_; }
  bool IsString() const { return type_ == Type::String; }
  bool IsArray() const { return type_ == Type::Array; }
  bool IsObject() const { return type_ == Type::Object; }

  // Typed reads; the fallback when the value is of another type.
  bool AsBool(bool fallback = false) const { return IsBool() ? bool_ : fallback; }
  double AsDouble(double fallback = 0) const { return IsNumber() ? number_ : fallback; }
  float AsFloat(float fallback = 0) const { return IsNumber() ? static_cast<float>(number_) : fallback; }
  int AsInt(int fallback = 0) const;  // integers only; a fraction or out-of-range gives the fallback
  // The exact value of an integer; other numbers truncated when in range, else the fallback.
  int64_t AsInt64(int64_t fallback = 0) const;
  const std::string& AsString() const;  // empty when not a string

  // Arrays.
  size_t size() const;  // elements or members; 0 for scalars
  const JsonValue& operator[](size_t i) const;  // a null value when out of range
  void Append(JsonValue v);
  const std::vector<JsonValue>& elements() const { return elements_; }

  // Objects: the first member of that name, or null when absent (or not an object).
  const JsonValue* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  const JsonValue& operator[](const std::string& name) const;
  // Replaces the member of that name, or appends it.
  void Set(const std::string& name, JsonValue v);
  const std::vector<Member>& members() const { return members_; }

  bool operator==(const JsonValue& o) const;

 private:
  friend struct JsonMembers;  // the parser's direct access, for one pass over a large object

  Type type_ = Type::Null;
  bool bool_ = false;
  double number_ = 0;
  int64_t integer_ = 0;  // the exact value when isInteger_
  bool isInteger_ = false;
  std::string string_;
  std::vector<JsonValue> elements_;
  std::vector<Member> members_;
};

const char* ToString(JsonValue::Type t);

}  // namespace engine
