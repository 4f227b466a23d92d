#include <gtest/gtest.h>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Template.h"
#include "engine/scene/LayerMask.h"

using engine::Template;
using engine::TemplateError;

namespace {

// Only TemplateError is caught, so any other exception escapes and fails the test. Text that
// parses gives "(no error)", which matches no expected prefix.
std::string ErrorOf(const std::string& text) {
    try {
        Template::Parse(text, "T.json");
    } catch (const TemplateError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(Template, ParsesTreeWithComponentsAndLines) {
    const std::string text = R"({
  "name": "Root", "tag": "Stone", "layer": "Wall", "active": false,
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": {"x": 2, "y": 3, "z": 4},
  "components": [
    {"type": "Rigidbody", "mass": 2, "nested": {"k": 1}, "children": [{"k": 2}], "components": [{}]}
  ],
  "children": [
    {"name": "A", "children": [
      {"name": "B"}
    ]},
    {}
  ]
})";
    Template t = Template::Parse(text, "T.json", "fallback");
    EXPECT_EQ(t.name(), "Root");
    EXPECT_EQ(t.tag(), "Stone");
    EXPECT_EQ(t.layer(), engine::LayerMask::Wall);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(t.position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(t.scale(), engine::Vector3(2, 3, 4));
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-5f);
    EXPECT_EQ(t.line(), 1);

    ASSERT_EQ(t.components().size(), 1u);
    const auto& c = t.components()[0];
    EXPECT_EQ(c.type, "Rigidbody");
    EXPECT_EQ(c.line, 5);
    // Only the designer's keys remain: no type, no bookkeeping, also in nested objects and in
    // a component's own fields that share a name with a template's lists.
    EXPECT_EQ(c.fields,
              nlohmann::json::parse(
                  R"({"mass": 2, "nested": {"k": 1}, "children": [{"k": 2}], "components": [{}]})"));

    ASSERT_EQ(t.children().size(), 2u);
    ASSERT_NE(t.FindChild("A/B"), nullptr);
    EXPECT_EQ(t.FindChild("A/B")->line(), 9);
    EXPECT_EQ(t.FindChild("A/C"), nullptr);
    // Defaults for an empty object.
    const Template& empty = t.children()[1];
    EXPECT_EQ(empty.name(), "GameObject");
    EXPECT_EQ(empty.tag(), "Untagged");
    EXPECT_EQ(empty.layer(), 0);
    EXPECT_TRUE(empty.active());
    EXPECT_EQ(empty.scale(), engine::Vector3::one());
}

TEST(Template, RootWithoutNameTakesFallback) {
    EXPECT_EQ(Template::Parse("{}", "x.json", "monster_a_small").name(), "monster_a_small");
}

TEST(Template, BrokenInputNamesFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;  // prefix of the message
    };
    const Case cases[] = {
        {"{\n  \"name\": \"x\",\n  \"position\": [1, 2 3]\n}", "T.json:3:21: broken JSON"},
        {"{\n  \"name\": \"x\"\n", "T.json:3:1: broken JSON"},
        {"", "T.json:1:1: broken JSON"},
        {"{\"name\": \"x\",\n  \"position\": [1e999, 0, 0]}", "T.json:2:16: broken JSON: number overflow"},
        {"{\"name\": \"x\", \"components\": [{\"type\": \"A\",\n  \"n\": -1e400}]}",
         "T.json:2:8: broken JSON: number overflow"},
        {"[1, 2]", "T.json:1: a template must be a JSON object"},
        {"{\"name\": \"Root\",\n\"position\": \"here\"}", "T.json:1: Root field 'position'"},
        {"{\"name\": \"R\",\n \"layer\": \"NoSuchLayer\"}", "T.json:1: R field 'layer': unknown layer"},
        {"{\"name\": \"R\", \"children\": [\n {\"name\": \"K\",\n  \"components\": [\n  {\"mass\": 1}]}]}",
         "T.json:4: R/K: a component without a \"type\" name"},
        {"{\"name\": \"R\", \"children\": [\n {\"name\": \"K\", \"scale\": [1]}]}",
         "T.json:2: R/K field 'scale'"},
        {"{\"components\": {}}", "T.json:1: template field 'components'"},
        {"{\"children\": [3]}", "T.json:1: template field 'children'"},
    };
    const std::string deep = "{\"a\":\n" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(ErrorOf(deep).rfind("T.json:1: nested deeper than", 0), 0u) << ErrorOf(deep);
    for (const auto& c : cases) {
        const std::string message = ErrorOf(c.text);
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << "input: " << c.text << "\nmessage: " << message;
        // The message must stay on one line even though many inputs contain line breaks.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(Template, LinesIgnoreBracesInsideStrings) {
    // The name holds braces and an escaped quote. Taking either for structure could shift the
    // child's line, which is 4 because of the blank line before it.
    Template t =
        Template::Parse("{\"name\": \"{{{\\\"{\",\n \"children\": [\n\n {\"name\": \"c\"}]}", "T.json");
    EXPECT_EQ(t.name(), "{{{\"{");
    EXPECT_EQ(t.children().at(0).line(), 4);
}
