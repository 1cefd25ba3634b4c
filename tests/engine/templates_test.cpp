// Broken templates as a designer might write them: each fails with one TemplateError line that
// names the file, the object and the field, and leaves nothing half-built behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/registry.hpp"
#include "tests/engine/probe.hpp"

using eng::World;
namespace fs = std::filesystem;

namespace {

// A component that cannot work without its target; its caption may be left out.
struct Wired : eng::Component {
  // The component's name for another object, which a template writes as a string: {"target": "R"}
  // ends up pointing at the object named R, and that may be the object carrying this component.
  eng::ObjectRef target;
  std::string caption = "none";
};
// required() rejects both a field left out and an explicit null, each with its own message. The
// caption has no such mark, so a template that omits it leaves the member's initial value in
// place.
ENG_COMPONENT(Wired, eng::Field("target", &Wired::target).required(),
              eng::Field("caption", &Wired::caption));

class TemplateFiles : public TempAssetsTest {
 protected:
  // Takes the path without its extension, so a test spells a template the same way here, in
  // Instantiate and in another template's "template" or "source". It hides the base Write, so a
  // file that is not JSON has to be written through TempAssetsTest::Write.
  void Write(const std::string& path, const std::string& text) {
    // The base class must be named here: an unqualified call would pick this same method and
    // recurse without end.
    TempAssetsTest::Write(path + ".json", text);
  }
  // The message of the TemplateError that instantiating `path` raises ("" if none).
  std::string FailureOf(const std::string& path) {
    // Handlers are tried in order, so TemplateError has to come before the general one. Another
    // exception becomes text that matches no expected message, which makes the comparison fail
    // with the real cause in view.
    try {
      // The result is dropped, but a template that loads stays in the world, and
      // RequiredFieldMustBeSetByTheTemplate relies on finding it there afterwards.
      World::Instantiate(path);
    } catch (const eng::TemplateError& e) {
      return e.what();
    } catch (const std::exception& e) {
      return std::string("not a TemplateError: ") + e.what();
    }
    return "";
  }
};

TEST_F(TemplateFiles, WrongValuesFailWithFileObjectAndField) {
  struct Case {
    const char* name;
    const char* text;
    // Compared as a prefix, so the syntax cases can stop before the parser's own closing details.
    const char* expected;  // the message after "TEMPLATE: Bad/<name>: "
  };
  // The numbers sit just past different limits. 3000000000 is above the 32-bit maximum of
  // 2147483647. 1e39 fits a double but not a float (about 3.4e38), so the field is named, while
  // 1e400 overflows even a double and fails in the parser, before there is an object to name.
  // Columns count from 1: in SyntaxAtEnd the text has 12 characters, so the error is at column 13,
  // one past the end.
  const Case cases[] = {
      {"NameNumber", R"({"name": 5})", "object at the top field 'name': expects a string"},
      {"ChildNumber", R"({"name": "R", "children": [3]})",
       "object 'R' field 'children': child 0 is not a JSON object"},
      {"ChildrenObject", R"({"name": "R", "children": {"name": "C"}})",
       "object 'R' field 'children': expects an array of objects"},
      {"ChildName", R"({"name": "R", "children": [{"name": "A"}, {"name": null}]})",
       "object child 1 of 'R' field 'name': expects a string"},
      {"TemplateArray", R"({"name": "R", "children": [{"template": [0, 0, 0]}]})",
       "object child 0 of 'R' field 'template': expects a string"},
      {"IncludeName", R"({"name": "R", "children": [{"template": "Good/Leaf", "name": 7}]})",
       "object 'Leaf' field 'name': expects a string"},
      {"IncludeMissing", R"({"name": "R", "children": [{"template": "Good/Nobody"}]})",
       "object child 0 of 'R' field 'template': names no template 'Good/Nobody'"},
      {"Position", R"({"name": "R", "position": "up"})",
       "object 'R' field 'position': expects [x, y, z]"},
      {"PositionHuge", R"({"name": "R", "position": [1e39, 0]})",
       "object 'R' field 'position': expects a number within float range"},
      {"Active", R"({"name": "R", "active": 1})", "object 'R' field 'active': expects true or false"},
      {"ObjectKey", R"({"name": "R", "colour": 1})", "object 'R' field 'colour': unknown object key"},
      {"ComponentNumber", R"({"name": "R", "components": [7]})",
       "object 'R' field 'components': a component is an object with a \"type\""},
      {"TypeNumber", R"({"name": "R", "components": [{"type": 5}]})",
       "object 'R' field 'type': expects a string"},
      {"ColourNotHex", R"({"name": "R", "components": [{"type": "Probe", "tint": "#gg0000"}]})",
       "object 'R' component 'Probe' field 'tint': expects #rrggbb[aa]"},
      {"ColourSigned", R"({"name": "R", "components": [{"type": "Probe", "tint": "#-10000"}]})",
       "object 'R' component 'Probe' field 'tint': expects #rrggbb[aa]"},
      {"IntegerTooBig", R"({"name": "R", "components": [{"type": "Probe", "count": 3000000000}]})",
       "object 'R' component 'Probe' field 'count': expects an integer within 32 bits"},
      {"HandlerMethod",
       R"({"name": "R", "components": [{"type": "Button",
           "onClick": [{"target": "R", "component": "Probe", "method": 5}]}, {"type": "Probe"}]})",
       "object 'R' component 'Button' field 'onClick': expects a string"},
      {"SourceBroken", R"({"name": "R", "components": [{"type": "Probe", "source": "Good/BadLeaf"}]})",
       "object 'R' component 'Probe' field 'source': names a broken template: Good/BadLeaf: "
       "object 'Leaf' component 'Probe' field 'tint': expects #rrggbb[aa]"},
      {"Syntax", "{\n  \"name\": \"R\",\n  \"children\": [ }\n",
       "line 3, column 17: syntax error while parsing value - unexpected '}'; expected '[', '{', or "
       "a literal"},
      {"SyntaxAtEnd", "{\"name\": \"R\"", "line 1, column 13: syntax error while parsing object"},
      {"SyntaxBlankLines", "{\"a\":\n\n  x}", "line 3, column 3: syntax error while parsing value"},
      {"Overflow", R"({"name": "R", "position": [1e400, 0]})", "number overflow parsing '1e400'"},
      {"TopArray", "[]", "the top level is not a JSON object"},
  };
  // The include cases need a leaf that loads, so that only the faulty part can fail. IncludeName
  // is reported under 'Leaf', the name in the included file, because the override 7 is no usable
  // name.
  Write("Good/Leaf", R"({"name": "Leaf", "components": [{"type": "Probe"}]})");
  // Broken only in its tint, so SourceBroken can check that the inner object, component and field
  // are carried into the outer message.
  Write("Good/BadLeaf", R"({"name": "Leaf", "components": [{"type": "Probe", "tint": "#zz0000"}]})");
  for (const Case& c : cases) Write(std::string("Bad/") + c.name, c.text);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message = FailureOf(std::string("Bad/") + c.name);
    std::string expected = std::string("TEMPLATE: Bad/") + c.name + ": " + c.expected;
    // Taking substr from 0 is valid even for a shorter or empty message. The whole message is
    // printed on a mismatch, since the compared part may cut off the useful end.
    EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
    // The prefix check says nothing about the rest of the message, and some of the broken inputs
    // contain line breaks that an error text could quote.
    EXPECT_EQ(message.find('\n'), std::string::npos);
    // ChildName is the telling case: the root and its first child A are well formed, and only the
    // second child fails.
    EXPECT_EQ(World::ObjectCount(), 0u);  // nothing half-built is left behind
  }
}

TEST_F(TemplateFiles, TypedNamesStayOnOneLine) {
  // In a raw string \n stays a backslash and an n, so it is the JSON parser that turns it into a
  // real line break. The message must then show it escaped again.
  Write("Bad/Newline", R"({"name": "two\nlines", "components": [{"type": "No\nSuch"}]})");
  EXPECT_EQ(FailureOf("Bad/Newline"),
            "TEMPLATE: Bad/Newline: object 'two\\nlines' component 'No\\nSuch': unknown component type");
}

// However a loop of includes is entered, the error names the loop's templates, in order.
TEST_F(TemplateFiles, IncludeCycleNamesItsTemplates) {
  // Each template has a plain child ahead of its include, so there is something to clean up when
  // the cycle is found further on.
  auto include = [](const std::string& path) {
    return R"({"name": "N", "children": [{"name": "Before"}, {"template": ")" + path + R"("}]})";
  };
  Write("Cyc/A", include("Cyc/B"));
  Write("Cyc/B", include("Cyc/A"));
  // Leads into the loop without being part of it, so the expected message starts at Cyc/A and
  // leaves this name out.
  Write("Cyc/Outside", include("Cyc/A"));
  Write("Cyc/Self", include("Cyc/Self"));
  // Another spelling of its own path. The loop must be noticed at the first return, yet the
  // message keeps the spelling as written.
  Write("Cyc/Spelled", include("Cyc/./Spelled"));
  // Reaches the loop through a component's field instead of a child, so the cycle text is wrapped
  // in the owner's file, object and field, with "TEMPLATE: " only once.
  Write("Cyc/Owner", R"({"name": "O", "components": [{"type": "Probe", "source": "Cyc/Outside"}]})");
  struct Case {
    const char* path;
    const char* failure;
  } cases[] = {
      {"Cyc/A", "TEMPLATE: cycle Cyc/A -> Cyc/B -> Cyc/A"},
      {"Cyc/B", "TEMPLATE: cycle Cyc/B -> Cyc/A -> Cyc/B"},
      {"Cyc/Outside", "TEMPLATE: cycle Cyc/A -> Cyc/B -> Cyc/A"},
      {"Cyc/Self", "TEMPLATE: cycle Cyc/Self -> Cyc/Self"},
      {"Cyc/Spelled", "TEMPLATE: cycle Cyc/Spelled -> Cyc/./Spelled"},
      {"Cyc/Owner",
       "TEMPLATE: Cyc/Owner: object 'O' component 'Probe' field 'source': names a broken template: "
       "cycle Cyc/A -> Cyc/B -> Cyc/A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf(c.path), c.failure) << c.path;
    EXPECT_EQ(World::ObjectCount(), 0u) << c.path;
  }
}

TEST_F(TemplateFiles, TemplateOverItsSizeLimitIsNotRead) {
  Write("Big/Padded", R"({"name": "Padded"})");
  // One byte over is the smallest size that must be refused. Resize takes the real file name, so
  // unlike Write it needs the extension.
  Resize("Big/Padded.json", eng::Resources::MaxBytes(eng::FileKind::Template) + 1);
  EXPECT_EQ(FailureOf("Big/Padded"),
            "TEMPLATE: Big/Padded: 'Big/Padded.json' is larger than the 4 MiB a template may have");
}

TEST_F(TemplateFiles, ReferencedTemplateIsCheckedButNeverWokenNorKept) {
  Write("Good/Leaf", R"({"name": "Leaf", "components": [{"type": "Probe", "label": "leaf"}]})");
  Write("Good/Owner", R"({"name": "Owner", "components": [{"type": "Probe", "source": "Good/Leaf"}]})");
  // A template naming itself is checked once, not forever.
  Write("Good/Self", R"({"name": "Self", "components": [{"type": "Probe", "source": "Good/Self"}]})");
  eng::GameObject* owner = World::Instantiate("Good/Owner");
  EXPECT_EQ(owner->GetComponent<Probe>()->source.path, "Good/Leaf");
  // Only Owner counts; the leaf its source names was checked without staying in the world.
  EXPECT_EQ(World::ObjectCount(), 1u);
  EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"probe:Awake"}));  // the leaf never woke
  EXPECT_NO_THROW(World::Instantiate("Good/Self"));
  // Owner is still there, so Self adds exactly one object, not one for each time it names itself.
  EXPECT_EQ(World::ObjectCount(), 2u);
}

TEST_F(TemplateFiles, RequiredFieldMustBeSetByTheTemplate) {
  struct Case {
    const char* name;
    const char* component;
    const char* failure;  // "" when the template loads
  };
  const Case cases[] = {
      {"Missing", R"({"type": "Wired", "caption": "x"})",
       "TEMPLATE: Req/Missing: object 'R' component 'Wired' field 'target': required, but not set"},
      {"Null", R"({"type": "Wired", "target": null})",
       "TEMPLATE: Req/Null: object 'R' component 'Wired' field 'target': required, cannot be null"},
      {"Set", R"({"type": "Wired", "target": "R"})", ""},
  };
  // Each case supplies one component, wrapped here in an object named R, which is also the name
  // the Set case points at.
  for (const Case& c : cases)
    Write(std::string("Req/") + c.name,
          std::string(R"({"name": "R", "components": [)") + c.component + "]}");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FailureOf(std::string("Req/") + c.name), c.failure);
  }
  // The one that loaded is wired, and its optional field kept its default.
  ASSERT_EQ(World::ObjectCount(), 1u);
  Wired* w = World::Find("R")->GetComponent<Wired>();
  EXPECT_EQ(w->target.get(), World::Find("R"));
  EXPECT_EQ(w->caption, "none");
}

// What the page loads ahead of a scene, a texture per step: the images its components name,
// through what it includes, each once and in the order the build meets them; other strings
// and a broken template list nothing and throw nothing (Instantiate reports those).
TEST_F(TemplateFiles, TexturesOfListsTheImagesABuildLoads) {
  // The contents are plain words, not image data: listing textures needs the files, not their
  // pixels. The two extensions differ, while templates name both images without one.
  TempAssetsTest::Write("Textures/Back.png", "png");
  TempAssetsTest::Write("Textures/Logo.webp", "webp");
  Write("Tex/Leaf", R"({"name": "Leaf", "components": [
      {"type": "Image", "texture": "Textures/Logo"},
      {"type": "Image", "texture": "Textures/Back"}]})");
  Write("Tex/Scene", R"({"name": "S", "components": [
      {"type": "Textures/Back", "caption": "Textures/Nothing", "count": 3}],
    "children": [
      {"name": "A", "components": [{"type": "Image", "texture": "Textures/Back"}]},
      {"template": "Tex/Leaf"},
      {"template": "Tex/Nobody"},
      {"template": 5},
      {"name": "B", "components": [7, {"type": "Image", "texture": "Textures/Logo"}]}]})");
  Write("Tex/Broken", R"({"name": "S", "children": [)");
  Write("Tex/Self", R"({"name": "S", "children": [{"template": "Tex/Self"}]})");

  // A gives Textures/Back, the included leaf gives Textures/Logo and repeats Back, and B repeats
  // Logo, so two names remain.
  EXPECT_EQ(World::TexturesOf("Tex/Scene"),
            (std::vector<std::string>{"Textures/Back", "Textures/Logo"}));
  // Loaded alone, the leaf gives the opposite order, so the list follows the components and is not
  // sorted.
  EXPECT_EQ(World::TexturesOf("Tex/Leaf"),
            (std::vector<std::string>{"Textures/Logo", "Textures/Back"}));
  EXPECT_TRUE(World::TexturesOf("Tex/Broken").empty());
  // A self-include would be a cycle error in Instantiate; here the walk has to end quietly.
  EXPECT_TRUE(World::TexturesOf("Tex/Self").empty());
  EXPECT_TRUE(World::TexturesOf("Tex/Missing").empty());
}

}  // namespace
