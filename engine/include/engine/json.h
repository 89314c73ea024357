// A small ordered JSON value for traces and tree dumps.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// Holds one JSON value as a type tag beside a separate field for each kind of payload, so the tag
// alone says which field counts. Constructors turn plain C++ values into scalars, while object()
// and array() start empty containers for set() and push() to fill. The accessors read their field
// without looking at the tag.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : type_(Type::Bool), bool_(b) {}
    Json(int v) : type_(Type::Number), num_(v) {}
    Json(unsigned v) : type_(Type::Number), num_(v) {}
    // Every number is kept as a double, so integers beyond 2^53 may be rounded: 9007199254740993
    // becomes 9007199254740992.
    Json(long v) : type_(Type::Number), num_(static_cast<double>(v)) {}
    Json(unsigned long v) : type_(Type::Number), num_(static_cast<double>(v)) {}
    Json(long long v) : type_(Type::Number), num_(static_cast<double>(v)) {}
    Json(unsigned long long v) : type_(Type::Number), num_(static_cast<double>(v)) {}
    Json(double v) : type_(Type::Number), num_(v) {}
    Json(float v) : type_(Type::Number), num_(v) {}
    // Without this overload a string literal would convert to bool and become true. The pointer
    // must not be null.
    Json(const char* s) : type_(Type::String), str_(s) {}
    Json(std::string s) : type_(Type::String), str_(std::move(s)) {}
    Json(std::string_view s) : type_(Type::String), str_(s) {}

    static Json object() {
        Json j;
        j.type_ = Type::Object;
        return j;
    }
    static Json array() {
        Json j;
        j.type_ = Type::Array;
        return j;
    }
    static Json array(std::initializer_list<Json> items);

    Type type() const { return type_; }
    // Object: set (replacing an existing key) and look up.
    Json& set(std::string_view key, Json value);
    const Json* find(std::string_view key) const;
    const Json& operator[](std::string_view key) const;  // null when absent
    // Array.
    Json& push(Json value);
    // No range check: i must be below items().size(). An object's size() counts members, so it is
    // no bound here.
    const Json& operator[](size_t i) const { return items_[i]; }
    size_t size() const { return type_ == Type::Object ? members_.size() : items_.size(); }
    const std::vector<Json>& items() const { return items_; }
    const std::vector<std::pair<std::string, Json>>& members() const { return members_; }

    // A value of another type gives the field's default: Json("7").asNumber() is 0, not 7.
    bool asBool() const { return bool_; }
    double asNumber() const { return num_; }
    const std::string& asString() const { return str_; }

    std::string dump() const;
    void dumpTo(std::string& out) const;
    // Parses one JSON text; returns a null value and sets ok=false on malformed input.
    static Json parse(std::string_view text, bool* ok = nullptr);

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    double num_ = 0;
    std::string str_;
    std::vector<Json> items_;
    // A vector of pairs keeps members in sequence, where a map would sort them by key.
    std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace eng
