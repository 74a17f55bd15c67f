// JSON dump of a graph with an explicit stack instead of recursion.
#include "nrbf/JsonDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace nrbf {
namespace {

// Copies UTF-8 text into a JSON string, escaping what JSON requires and
// replacing malformed bytes with U+FFFD so the output is always valid.
void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') { out += '\\'; out += static_cast<char>(c); ++i; continue; }
        if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
            continue;
        }
        // The lead byte tells the sequence length: 0xC3 masked with 0xE0 is 0xC0, so two bytes. A
        // stray continuation byte such as 0x80 matches no pattern and gives 0.
        std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        bool valid = len != 0 && i + len <= text.size();
        for (std::size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) { out += "\\ufffd"; ++i; continue; }
        out.append(text, i, len);
        i += len;
    }
    out += '"';
}

std::string number(double d, int digits) {
    // JSON has no literals for NaN and the infinities, so they are written as strings.
    if (std::isnan(d)) return "\"NaN\"";
    if (std::isinf(d)) return d > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buf[40];
    // The callers pass 9 digits for a float and 17 for a double, enough to tell any two values
    // apart; 0.1 as a double therefore shows as 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.*g", digits, d);
    return buf;
}

std::string typeName(const TypeInfo& t) {
    switch (t.binary) {
    case BinaryType::Primitive: return primitiveName(t.primitive);
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return t.className;
    case BinaryType::ObjectArray: return "Object[]";
    case BinaryType::StringArray: return "String[]";
    case BinaryType::PrimitiveArray: return std::string(primitiveName(t.primitive)) + "[]";
    }
    // Reached only by a value outside the enumerators, since each of those returns above.
    return "?";
}

// Types with a plain JSON form are written bare; all others are wrapped with their type name, so a
// reader can tell a 16-bit 7 from a 32-bit one.
std::string primitiveText(const Value& v) {
    const PrimitiveType type = v.primitive();
    switch (type) {
    case PrimitiveType::Boolean: return *v.asBool() ? "true" : "false";
    case PrimitiveType::Int32: return std::to_string(*v.asInt32());
    case PrimitiveType::Single: return number(*v.asSingle(), 9);
    case PrimitiveType::Double: return number(*v.asDouble(), 17);
    default: break;
    }
    std::string inner;
    if (type == PrimitiveType::Decimal) {
        appendQuoted(inner, *v.decimalText());
    } else if (type == PrimitiveType::Char || type == PrimitiveType::Byte || type == PrimitiveType::UInt16 ||
               type == PrimitiveType::UInt32 || type == PrimitiveType::UInt64 || type == PrimitiveType::DateTime) {
        // These print their raw bits as unsigned, a Char thus as a number. Through the signed
        // branch below, the largest UInt64 would come out as -1.
        inner = std::to_string(v.rawBits());
    } else {
        inner = std::to_string(static_cast<std::int64_t>(v.rawBits()));
    }
    return std::string("{\"$type\": \"") + primitiveName(type) + "\", \"value\": " + inner + "}";
}

// Each open object or array has a frame on stack_. emitValue writes a value, or a container's
// opening and pushes its frame; step then writes one child of the top frame or closes it. A Dumper
// serves one run, as output and ids are not reset.
class Dumper {
public:
    std::string run(const Node* root) {
        // The cast only satisfies Value::node; the dumper never writes through the pointer. A
        // string as root pushes no frame, so the loop ends at once.
        emitValue(Value::node(const_cast<Node*>(root)));
        while (!stack_.empty()) step();
        out_ += '\n';
        return out_;
    }

private:
    struct Frame {
        const Node* node;
        // Index of the next member or element to write; equal to the count once all are out.
        std::size_t next;
    };

    // Indentation stops growing past a few dozen levels, so a long chain
    // of objects dumps in linear, not quadratic, space.
    void newline(std::size_t depth) {
        out_ += '\n';
        // Two spaces a level up to level 32, so level 3 gets 6 spaces and level 40 gets 64.
        out_.append(2 * std::min<std::size_t>(depth, 32), ' ');
    }

    void emitValue(const Value& v) {
        if (v.isNull()) { out_ += "null"; return; }
        if (!v.isNode()) { out_ += primitiveText(v); return; }
        const Node* node = v.asNode();
        // Strings are written in full each time and get no id, even when two places share one
        // node.
        if (node->kind == NodeKind::String) { appendQuoted(out_, static_cast<const StringNode*>(node)->text); return; }
        auto found = ids_.find(node);
        if (found != ids_.end()) { out_ += "{\"$ref\": " + std::to_string(found->second) + "}"; return; }
        const int id = static_cast<int>(ids_.size()) + 1;
        // The id is recorded before any child is visited, so an object that contains itself,
        // directly or further down, becomes a $ref instead of an endless dump.
        ids_.emplace(node, id);
        out_ += "{\"$id\": " + std::to_string(id);
        if (node->kind == NodeKind::Object) openObject(static_cast<const Object&>(*node));
        else openArray(static_cast<const Array&>(*node));
        // The brace opened above stays open until closeFrame.
        stack_.push_back({node, 0});
    }

    void openObject(const Object& o) {
        out_ += ", \"$class\": ";
        appendQuoted(out_, o.className());
        if (!o.layout().isSystemClass()) {
            out_ += ", \"$library\": ";
            appendQuoted(out_, o.layout().library());
        }
    }

    void openArray(const Array& a) {
        out_ += ", \"$array\": ";
        appendQuoted(out_, typeName(a.elementType()));
        out_ += ", \"$lengths\": [";
        for (std::size_t d = 0; d < a.rank(); ++d) out_ += (d ? ", " : "") + std::to_string(a.lengths()[d]);
        out_ += "], \"items\": [";
    }

    void step() {
        Frame& top = stack_.back();
        const std::size_t depth = stack_.size();
        if (top.node->kind == NodeKind::Object) {
            const auto& o = static_cast<const Object&>(*top.node);
            if (top.next == o.memberCount()) { closeFrame("}"); return; }
            // Advance before emitValue: it may push a frame, and the vector may then move its
            // storage and leave top dangling.
            const std::size_t i = top.next++;
            // No test for the first member is needed, since $id and $class already stand in the
            // object.
            out_ += ',';
            newline(depth);
            appendQuoted(out_, o.layout().members()[i].name);
            out_ += ": ";
            emitValue(o.get(i));
            return;
        }
        const auto& a = static_cast<const Array&>(*top.node);
        if (top.next == a.size()) { closeFrame("]}"); return; }
        const std::size_t i = top.next++;
        // Items begin right after the opening bracket, so the first one takes no comma.
        if (i) out_ += ',';
        newline(depth);
        emitValue(a.get(i));
    }

    void closeFrame(const char* closing) {
        // Read before the pop discards the frame. An empty container closes on the same line, as
        // []} for an array.
        const bool hadContent = stack_.back().next != 0;
        stack_.pop_back();
        // After the pop the size is the container's own depth: the root's children are indented by
        // 2 and its closing brace by 0.
        if (hadContent) newline(stack_.size());
        out_ += closing;
    }

    std::string out_;
    std::vector<Frame> stack_;
    std::unordered_map<const Node*, int> ids_;
};

}  // namespace

std::string dumpJson(const Node* root) {
    // A graph without a root still gives valid JSON.
    if (!root) return "null\n";
    return Dumper().run(root);
}

}  // namespace nrbf
