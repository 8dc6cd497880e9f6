// JSON values, objects and arrays for service requests and replies. Objects keep
// their members in the order they were first set; Stringify writes compact text
// and integral numbers without a fraction. Failures throw Error: a missing member
// jsonValueNotFound, a value of another type illegalMethodCall, text that is not a
// JSON object invalidJsonString. A value read out of an object or array shares the
// parsed tree instead of copying its sub-tree, so reading a deep or large reply
// costs time in its size and no recursion.
#pragma once

#include "lumora/winrt/api.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::winrt::json {

namespace detail {

// One value inside a tree that copies share; a change first takes a tree of its own,
// so every JSON class keeps plain value semantics.
class SharedNode {
public:
    using Node = nlohmann::ordered_json;

    SharedNode() : node_(&nullNode()) {}
    explicit SharedNode(Node value) : root_(std::make_shared<Node>(std::move(value))), node_(root_.get()) {}

    // `inside` must belong to this tree.
    SharedNode at(const Node& inside) const { return SharedNode(root_, &inside); }
    const Node& get() const { return *node_; }
    Node& mutate() {
        if (!root_ || node_ != root_.get() || root_.use_count() != 1) {
            root_ = std::make_shared<Node>(*node_);
            node_ = root_.get();
        }
        return *root_;
    }

private:
    SharedNode(std::shared_ptr<Node> root, const Node* node) : root_(std::move(root)), node_(node) {}
    static const Node& nullNode() {
        static const Node null;
        return null;
    }

    std::shared_ptr<Node> root_; // null for the shared null value
    const Node* node_;
};

} // namespace detail

// The deepest nesting of arrays and objects a value may have. Deeper text does not
// parse and a deeper value cannot be built, so writing or copying a value never
// recurses deeper than this.
inline constexpr std::size_t kMaxNesting = 1024;

// The deepest nesting of arrays and objects in JSON text; brackets inside strings
// do not count. For readers that refuse deep text before they parse it.
LUMORA_API std::size_t NestingDepth(std::string_view text);

enum class JsonValueType { Null, Boolean, Number, String, Array, Object };

class JsonArray;
class JsonObject;

class LUMORA_API JsonValue {
public:
    JsonValue() = default; // null
    JsonValue(const JsonObject& object);
    JsonValue(const JsonArray& array);

    static JsonValue CreateNullValue() { return JsonValue(); }
    static JsonValue CreateBooleanValue(bool value);
    // Finite numbers only; an integral value is kept as an integer so it is written
    // without a fraction.
    static JsonValue CreateNumberValue(double value);
    static JsonValue CreateStringValue(std::string value);

    JsonValueType ValueType() const;
    bool GetBoolean() const;
    double GetNumber() const;
    std::string GetString() const;
    JsonObject GetObject() const;
    JsonArray GetArray() const;

    std::string Stringify() const;

private:
    friend class JsonObject;
    friend class JsonArray;
    explicit JsonValue(detail::SharedNode value) : value_(std::move(value)) {}

    detail::SharedNode value_;
};

class LUMORA_API JsonObject {
public:
    JsonObject(); // no members

    // The whole text must be one JSON object nested at most kMaxNesting deep;
    // otherwise invalidJsonString (TryParse: no object).
    static JsonObject Parse(std::string_view text);
    static std::optional<JsonObject> TryParse(std::string_view text);
    // Member names in member order.
    std::vector<std::string> Keys() const;

    // Adds the member at the end, or replaces the value of an existing one in place.
    // invalidArgument when the object would then nest deeper than kMaxNesting.
    void SetNamedValue(std::string_view name, const JsonValue& value);

    bool HasKey(std::string_view name) const;
    std::size_t Size() const { return value_.get().size(); }

    JsonValue GetNamedValue(std::string_view name) const;
    bool GetNamedBoolean(std::string_view name) const;
    double GetNamedNumber(std::string_view name) const;
    std::string GetNamedString(std::string_view name) const;
    JsonObject GetNamedObject(std::string_view name) const;
    JsonArray GetNamedArray(std::string_view name) const;

    // Compact text; invalidArgument when a string in it is not UTF-8.
    std::string Stringify() const;

private:
    friend class JsonValue;
    explicit JsonObject(detail::SharedNode value) : value_(std::move(value)) {}
    const nlohmann::ordered_json& member(std::string_view name) const;

    detail::SharedNode value_;
};

class LUMORA_API JsonArray {
public:
    JsonArray(); // no elements

    // invalidArgument when the array would then nest deeper than kMaxNesting.
    void Append(const JsonValue& value);
    std::size_t Size() const { return value_.get().size(); }

    // bounds for an index past the end.
    JsonValue GetAt(std::size_t index) const;
    double GetNumberAt(std::size_t index) const { return GetAt(index).GetNumber(); }
    JsonObject GetObjectAt(std::size_t index) const;

    std::string Stringify() const;

private:
    friend class JsonValue;
    explicit JsonArray(detail::SharedNode value) : value_(std::move(value)) {}

    detail::SharedNode value_;
};

} // namespace lumora::winrt::json
