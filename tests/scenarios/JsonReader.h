// The scenarios' view of the harness's answers: the app's own strict JSON parser underneath, with
// accessors that read a missing member as null so that a test can chain lookups.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace ninefold::scenario {

class Json {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool boolean() const { return type_ == Type::Bool && b_; }
  double number() const { return n_; }
  int integer() const { return static_cast<int>(n_); }
  const std::string& text() const { return s_; }
  size_t size() const { return type_ == Type::Object ? members_.size() : items_.size(); }
  const std::vector<Json>& items() const { return items_; }
  const std::vector<std::pair<std::string, Json>>& members() const { return members_; }
  bool has(std::string_view key) const {
    for (const auto& [k, v] : members_)
      if (k == key) return true;
    return false;
  }
  // A missing member or item reads as null, so chains such as j["a"]["b"] never throw.
  const Json& operator[](std::string_view key) const {
    for (const auto& [k, v] : members_)
      if (k == key) return v;
    return nullValue();
  }
  const Json& operator[](size_t i) const { return i < items_.size() ? items_[i] : nullValue(); }

  // The harness answer as a value; a malformed line throws, saying where and why.
  static Json parse(std::string_view text) {
    nf::JsonValue v;
    std::string error;
    if (!nf::parseJson(text, v, error, nf::JsonLimits{size_t{1} << 28, 256}))
      throw std::runtime_error("bad JSON (" + error + "): " + std::string(text));
    return Json(v);
  }
  Json() = default;

 private:
  explicit Json(const nf::JsonValue& v) : type_(static_cast<Type>(v.type)), b_(v.boolean) {
    if (type_ == Type::Number) n_ = v.toDouble();
    else s_ = v.text;
    for (const nf::JsonValue& item : v.items) items_.push_back(Json(item));
    for (const auto& [k, m] : v.members) members_.emplace_back(k, Json(m));
  }
  static const Json& nullValue() {
    static const Json n;
    return n;
  }

  Type type_ = Type::Null;
  bool b_ = false;
  double n_ = 0;
  std::string s_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace ninefold::scenario
