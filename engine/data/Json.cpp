#include "engine/data/Json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using ojson = nlohmann::ordered_json;

// Nesting deeper than this is refused rather than recursed into.
constexpr int kMaxDepth = 256;

bool FromNlohmann(const ojson& j, JsonValue& out, int depth) {
  if (depth > kMaxDepth) return false;
  switch (j.type()) {
    case ojson::value_t::null:
    case ojson::value_t::discarded: out = JsonValue(); return true;
    case ojson::value_t::boolean: out = JsonValue(j.get<bool>()); return true;
    case ojson::value_t::number_integer: out = JsonValue(j.get<int64_t>()); return true;
    case ojson::value_t::number_unsigned: {
      auto u = j.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        out = JsonValue(static_cast<int64_t>(u));
      else
        out = JsonValue(static_cast<double>(u));
      return true;
    }
    case ojson::value_t::number_float: out = JsonValue(j.get<double>()); return true;
    case ojson::value_t::string: out = JsonValue(j.get<std::string>()); return true;
    case ojson::value_t::array: {
      out = JsonValue::MakeArray();
      for (const auto& e : j) {
        JsonValue v;
        if (!FromNlohmann(e, v, depth + 1)) return false;
        out.Append(std::move(v));
      }
      return true;
    }
    case ojson::value_t::object: {
      out = JsonValue::MakeObject();
      for (auto it = j.begin(); it != j.end(); ++it) {
        JsonValue v;
        if (!FromNlohmann(it.value(), v, depth + 1)) return false;
        out.Set(it.key(), std::move(v));
      }
      return true;
    }
    case ojson::value_t::binary: return false;
  }
  return false;
}

ojson ToNlohmann(const JsonValue& v) {
  switch (v.type()) {
    case JsonValue::Type::Null: return nullptr;
    case JsonValue::Type::Bool: return v.AsBool();
    case JsonValue::Type::Number:
      if (v.IsInteger()) return static_cast<int64_t>(v.AsDouble());
      if (!std::isfinite(v.AsDouble())) return nullptr;  // JSON has no infinities
      return v.AsDouble();
    case JsonValue::Type::String: return v.AsString();
    case JsonValue::Type::Array: {
      ojson a = ojson::array();
      for (const auto& e : v.elements()) a.push_back(ToNlohmann(e));
      return a;
    }
    case JsonValue::Type::Object: {
      ojson o = ojson::object();
      for (const auto& [k, e] : v.members()) o[k] = ToNlohmann(e);
      return o;
    }
  }
  return nullptr;
}

const JsonValue& NullValue() {
  static const JsonValue n;
  return n;
}

}  // namespace

std::optional<JsonValue> JsonValue::Parse(const std::string& text, std::string* error) {
  ojson j;
  try {
    j = ojson::parse(text);
  } catch (const ojson::parse_error& e) {
    if (error) *error = "malformed JSON at byte " + std::to_string(e.byte);
    return std::nullopt;
  } catch (const std::exception& e) {
    if (error) *error = "malformed JSON";
    return std::nullopt;
  }
  JsonValue out;
  if (!FromNlohmann(j, out, 0)) {
    if (error) *error = "JSON nested too deeply";
    return std::nullopt;
  }
  return out;
}

std::string JsonValue::Dump(int indent) const {
  return ToNlohmann(*this).dump(indent, ' ', false, ojson::error_handler_t::replace);
}

int JsonValue::AsInt(int fallback) const {
  if (!IsNumber()) return fallback;
  if (number_ != std::floor(number_)) return fallback;
  if (number_ < static_cast<double>(std::numeric_limits<int>::min()) ||
      number_ > static_cast<double>(std::numeric_limits<int>::max()))
    return fallback;
  return static_cast<int>(number_);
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
    case Type::Number: return number_ == o.number_;
    case Type::String: return string_ == o.string_;
    case Type::Array: return elements_ == o.elements_;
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
