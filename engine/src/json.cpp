/*
 * Builds, prints and parses JSON values. Objects keep their members in a list in insertion order,
 * which fixes the output order and makes lookups linear. Parsing is a recursive descent over the
 * text: the helpers share one cursor and one ok flag and clear the flag instead of throwing, and
 * parse decides at the end whether the result is handed out. Containers are filled through set and
 * push, so their rules on types and repeated keys hold for parsed text too.
 */
#include "engine/json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

Json Json::array(std::initializer_list<Json> items) {
    Json j = array();
    for (auto& i : items) j.items_.push_back(i);
    return j;
}

// A value of another type first becomes an empty object and loses what it held. A repeated key is
// overwritten in its old place: parsing {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
Json& Json::set(std::string_view key, Json value) {
    if (type_ != Type::Object) *this = object();
    for (auto& m : members_) {
        if (m.first == key) {
            m.second = std::move(value);
            return *this;
        }
    }
    members_.emplace_back(std::string(key), std::move(value));
    return *this;
}

const Json* Json::find(std::string_view key) const {
    for (auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

const Json& Json::operator[](std::string_view key) const {
    // One shared null stands in for absent keys, so chained lookups such as j["a"]["b"] work even
    // when "a" is missing.
    static const Json null;
    const Json* j = find(key);
    return j ? *j : null;
}

Json& Json::push(Json value) {
    // As in set, a value of another type is replaced by an empty container first.
    if (type_ != Type::Array) *this = array();
    items_.push_back(std::move(value));
    return *this;
}

static void dumpString(const std::string& s, std::string& out) {
    out += '"';
    // Unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and fall into
    // the control character branch. They are copied as they are.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

static void dumpNumber(double v, std::string& out) {
    // JSON has no spelling for infinity or NaN, so they turn into null and do not read back as
    // numbers.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // Whole numbers skip the exponent form: 1000000 stays as it is, where %.6g would print 1e+06.
    // The bound lies below 2^53, up to which a double holds whole numbers exactly.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        out += buf;
        return;
    }
    // Enough digits to be exact for floats, short for the usual values.
    char buf[32];
    // For example 0.1f prints as 0.1, which narrows to the same float and stays. The double
    // 1234.567 first prints as 1234.57, fails the comparison below and is printed again as
    // 1234.567.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    // Values are floats almost everywhere: six digits round-trip them and read well.
    if (static_cast<float>(std::strtod(buf, nullptr)) != static_cast<float>(v))
        std::snprintf(buf, sizeof buf, "%.10g", v);
    out += buf;
}

void Json::dumpTo(std::string& out) const {
    switch (type_) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
            out += bool_ ? "true" : "false";
            break;
        case Type::Number:
            dumpNumber(num_, out);
            break;
        case Type::String:
            dumpString(str_, out);
            break;
        case Type::Array: {
            out += '[';
            bool first = true;
            for (auto& i : items_) {
                if (!first) out += ',';
                first = false;
                i.dumpTo(out);
            }
            out += ']';
            break;
        }
        case Type::Object: {
            out += '{';
            bool first = true;
            for (auto& m : members_) {
                if (!first) out += ',';
                first = false;
                dumpString(m.first, out);
                out += ':';
                m.second.dumpTo(out);
            }
            out += '}';
            break;
        }
    }
}

std::string Json::dump() const {
    std::string s;
    dumpTo(s);
    return s;
}

namespace {

// i is the next unread position. Once ok is cleared nothing sets it again, and failing methods
// still return a value, so callers have to look at ok and not at the result.
struct Parser {
    std::string_view s;
    size_t i = 0;
    bool ok = true;

    void ws() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\t' || s[i] == '\r')) ++i;
    }
    // Whitespace is consumed even when c is not there, which is harmless because blanks mean
    // nothing between tokens.
    bool eat(char c) {
        ws();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // A tail shorter than w just fails to match. i must not lie beyond s.size(), where substr
    // throws; value checks that before it gets here.
    bool literal(std::string_view w) {
        if (s.substr(i, w.size()) == w) {
            i += w.size();
            return true;
        }
        return false;
    }
    std::string str() {
        std::string out;
        if (!eat('"')) {
            ok = false;
            return out;
        }
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (c == '\\' && i < s.size()) {
                char e = s[i++];
                switch (e) {
                    case 'n':
                        out += '\n';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 'u': {
                        if (i + 4 > s.size()) {
                            ok = false;
                            return out;
                        }
                        unsigned cp = std::strtoul(std::string(s.substr(i, 4)).c_str(), nullptr, 16);
                        i += 4;
                        if (cp < 0x80)
                            out += char(cp);
                        else if (cp < 0x800) {
                            out += char(0xC0 | (cp >> 6));
                            out += char(0x80 | (cp & 0x3F));
                        } else {
                            out += char(0xE0 | (cp >> 12));
                            out += char(0x80 | ((cp >> 6) & 0x3F));
                            out += char(0x80 | (cp & 0x3F));
                        }
                        break;
                    }
                    default:
                        out += e;
                }
            } else {
                out += c;
            }
        }
        // Reaching the end means the closing quote never came. The step below then leaves i one
        // past the end, which the i < s.size() tests tolerate.
        if (i >= s.size()) ok = false;
        ++i;
        return out;
    }
    Json value() {
        ws();
        if (i >= s.size()) {
            ok = false;
            return {};
        }
        char c = s[i];
        if (c == '{') {
            ++i;
            Json o = Json::object();
            if (eat('}')) return o;
            // After a comma another member is required: in {"a":1,} str finds no quote and clears
            // ok.
            do {
                std::string k = str();
                if (!eat(':')) {
                    ok = false;
                    return {};
                }
                o.set(k, value());
            } while (ok && eat(','));
            if (!eat('}')) ok = false;
            return o;
        }
        if (c == '[') {
            ++i;
            Json a = Json::array();
            if (eat(']')) return a;
            do a.push(value());
            while (ok && eat(','));
            if (!eat(']')) ok = false;
            return a;
        }
        if (c == '"') return Json(str());
        if (literal("true")) return Json(true);
        if (literal("false")) return Json(false);
        if (literal("null")) return Json();
        char* end = nullptr;
        // strtod needs a terminated string, which a string_view does not promise. Capping the copy
        // avoids duplicating all the remaining text for each number in a long array.
        std::string rest(s.substr(i, 64));
        double v = std::strtod(rest.c_str(), &end);
        // No character consumed means the text here is no value of any kind.
        if (end == rest.c_str()) {
            ok = false;
            return {};
        }
        i += size_t(end - rest.c_str());
        return Json(v);
    }
};

}  // namespace

// Text left over after the first value is an error, so "1 2" fails. Failure returns null, just as
// the valid text null does; only ok tells them apart.
Json Json::parse(std::string_view text, bool* ok) {
    Parser p{text};
    Json v = p.value();
    p.ws();
    if (p.i != text.size()) p.ok = false;
    if (ok) *ok = p.ok;
    return p.ok ? v : Json();
}

}  // namespace eng
