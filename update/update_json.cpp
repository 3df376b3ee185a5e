/*
 * Recursive-descent parser that turns NUL-terminated JSON text into a JsonValue tree, plus lookups
 * on that tree. One JsonReader cursor goes by reference through the helpers, which move it past
 * what they accept; value picks a branch by the first character, and container calls value again
 * for what is nested. A false return ends the whole parse, so a failure need not put the cursor
 * back and may leave the tree partly filled. The terminating NUL matches nothing the helpers
 * accept, which is what stops them at the end of the text.
 */
#include "update/update_json.h"

#include <cstdint>
#include <cstring>

namespace {

struct JsonReader {
    const char* at;
};

void skip_space(JsonReader& reader) {
    while (*reader.at == ' ' || *reader.at == '\t' || *reader.at == '\n' || *reader.at == '\r') reader.at++;
}

bool literal(JsonReader& reader, const char* word) {
    size_t length = std::strlen(word);
    if (std::strncmp(reader.at, word, length) != 0) return false;
    reader.at += length;
    return true;
}

// Needs at least one digit, so "1." and "1e" fail in number.
bool digits(JsonReader& reader) {
    const char* start = reader.at;
    while (*reader.at >= '0' && *reader.at <= '9') reader.at++;
    return reader.at > start;
}

bool number(JsonReader& reader, std::string& text) {
    const char* start = reader.at;
    if (*reader.at == '-') reader.at++;
    // A leading zero stands alone: in "01" the number ends after the 0, and the caller then fails
    // on the 1, where it expects a comma, a bracket or the end.
    if (*reader.at == '0') reader.at++;
    else if (!digits(reader)) return false;
    if (*reader.at == '.') {
        reader.at++;
        if (!digits(reader)) return false;
    }
    if (*reader.at == 'e' || *reader.at == 'E') {
        reader.at++;
        if (*reader.at == '+' || *reader.at == '-') reader.at++;
        if (!digits(reader)) return false;
    }
    // The number stays as text, so no range or rounding applies here; whoever needs a value
    // converts it.
    text.assign(start, reader.at);
    return true;
}

bool hex4(JsonReader& reader, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; i++) {
        // A NUL is no hex digit, so the loop returns before reading anything beyond it. For "00e9"
        // value goes 0, 0, 14, 233.
        char c = *reader.at++;
        uint32_t digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * 16 + digit;
    }
    return true;
}

void append_utf8(std::string& out, uint32_t code) {
    // The lead byte tells the length and each later byte carries six bits: 0xE9 becomes C3 A9, and
    // 0x20AC becomes E2 82 AC.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A \u escape after its backslash and 'u'; a surrogate must come in a pair.
bool unicode_escape(JsonReader& reader, std::string& out) {
    uint32_t code;
    if (!hex4(reader, code)) return false;
    // The low half of a pair cannot come first.
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
        uint32_t low;
        // The second character is looked at only when the first is a backslash, so the test never
        // reads past the NUL.
        if (reader.at[0] != '\\' || reader.at[1] != 'u') return false;
        reader.at += 2;
        if (!hex4(reader, low) || low < 0xDC00 || low > 0xDFFF) return false;
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code == 0) return false;  // values are used as C strings
    append_utf8(out, code);
    return true;
}

bool string(JsonReader& reader, std::string& out) {
    if (*reader.at != '"') return false;
    reader.at++;
    out.clear();
    for (;;) {
        // Unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and fail
        // the test against 0x20.
        unsigned char c = static_cast<unsigned char>(*reader.at++);
        if (c == '"') return true;
        if (c < 0x20) return false;  // the end of the text, or a control character JSON requires escaped
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        char escape = *reader.at++;
        switch (escape) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u':
                if (!unicode_escape(reader, out)) return false;
                break;
            default: return false;
        }
    }
}

bool value(JsonReader& reader, JsonValue& out, int depth);

// The items of an array, or the named members of an object, from the
// opening bracket on.
bool container(JsonReader& reader, JsonValue& out, int depth, bool named) {
    const char close = named ? '}' : ']';
    out.kind = named ? JsonValue::Kind::Object : JsonValue::Kind::Array;
    reader.at++;
    skip_space(reader);
    // An empty container is accepted only here, before the loop. After a comma another item must
    // follow, so "[1,]" fails when value meets the bracket.
    if (*reader.at == close) {
        reader.at++;
        return true;
    }
    for (;;) {
        if (named) {
            skip_space(reader);
            out.names.emplace_back();
            if (!string(reader, out.names.back())) return false;
            skip_space(reader);
            if (*reader.at++ != ':') return false;
        }
        // names and items grow in step, so one index serves both. The reference to the new item
        // stays good during the nested call, which adds only to that item's own vectors.
        out.items.emplace_back();
        if (!value(reader, out.items.back(), depth + 1)) return false;
        skip_space(reader);
        char c = *reader.at++;
        if (c == close) return true;
        if (c != ',') return false;
    }
}

bool value(JsonReader& reader, JsonValue& out, int depth) {
    // Bounds the recursion, and with it the stack. The root is at depth 1 and plain values count
    // too, so a number inside 32 nested arrays is at depth 33 and fails.
    if (depth > kJsonMaxDepth) return false;
    skip_space(reader);
    char c = *reader.at;
    if (c == '{' || c == '[') return container(reader, out, depth, c == '{');
    if (c == '"') {
        out.kind = JsonValue::Kind::String;
        return string(reader, out.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
        out.kind = JsonValue::Kind::Number;
        return number(reader, out.text);
    }
    // literal leaves the cursor in place on a mismatch, so the words can be tried in turn.
    for (const char* word : {"true", "false", "null"}) {
        if (!literal(reader, word)) continue;
        out.kind = word[0] == 'n' ? JsonValue::Kind::Null : JsonValue::Kind::Boolean;
        out.text = word;
        return true;
    }
    return false;
}

}  // namespace

bool update_json_parse(const char* text, JsonValue& root) {
    root = JsonValue{};
    if (!text) return false;
    JsonReader reader{text};
    if (!value(reader, root, 1)) return false;
    skip_space(reader);
    // Only white space may follow the value: "{} x" fails here.
    return *reader.at == 0;
}

const JsonValue* update_json_member(const JsonValue& object, const char* name) {
    if (object.kind != JsonValue::Kind::Object) return nullptr;
    const JsonValue* found = nullptr;
    for (size_t i = 0; i < object.names.size(); i++) {
        // The search goes on after a match, since only a full pass shows that the name is not
        // repeated.
        if (object.names[i] != name) continue;
        if (found) return nullptr;
        found = &object.items[i];
    }
    return found;
}

int update_json_string_value(const JsonValue& object, const char* key, char* out, size_t size) {
    const JsonValue* member = update_json_member(object, key);
    // Using >= keeps room for the NUL: a size of 64 takes up to 63 characters, and a size of 0
    // takes none.
    if (!member || member->kind != JsonValue::Kind::String || member->text.size() >= size) return -1;
    std::memcpy(out, member->text.c_str(), member->text.size() + 1);
    return 0;
}
