// The list file's reader: UTF-8 with or without a byte-order mark, CDATA, a root of any name;
// anything not well-formed gives an error and no tree at all.

#include "engine/files/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/files/ScratchFolder.h"

namespace {

using engine::XmlDocument;
using engine::XmlElement;

// A file that cannot be read comes back as an empty string and not as an error, so a wrong fixture
// name shows up as a failed check further on.
std::string fixture(const std::string& name) {
    return lumivara_test::readAll(std::string(LUMIVARA_TEST_FIXTURES) + "/files/" + name);
}

TEST(XmlDocument, ListFileWithByteOrderMarkCdataAndEntities) {
    const std::string text = fixture("app_list_bom.xml");
    // Guards the fixture itself: if an editor dropped the mark when saving, this test would no
    // longer cover a marked file.
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    XmlDocument doc = XmlDocument::parse(text);
    ASSERT_TRUE(doc.ok()) << doc.error();
    XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "root");
    // Comments and blank lines between the rows carry nothing.
    std::vector<XmlElement> apps = root.children("app");
    ASSERT_EQ(apps.size(), 3u);
    // Counting children of any name gives the same three, which shows that neither comments nor
    // white space become elements.
    EXPECT_EQ(root.children().size(), 3u);

    // Five Arabic-script letters of two bytes each, then a plain word. The comparison is by bytes,
    // so the parser must hand UTF-8 through unchanged.
    EXPECT_EQ(apps[0].attribute("title"), "\xD9\x82\xD8\xA7\xD8\xB9\xD8\xAF\xDB\x81 Primer");
    EXPECT_EQ(apps[0].attribute("logo"), "self_advert/logo/one.png");
    EXPECT_EQ(apps[0].child("app_url").text(),
              "https://play.google.com/store/apps/details?id=com.example.one&hl=en");
    EXPECT_EQ(apps[1].attribute("title"), "Two & more");
    // A missing attribute reads as the empty text.
    EXPECT_FALSE(apps[1].hasAttribute("logo"));
    EXPECT_EQ(apps[1].attribute("logo"), "");
    // CDATA is taken as written: no markup, no entities.
    EXPECT_EQ(apps[2].child("app_url").text(), "<not> & markup");
    // Chained lookups through missing elements answer "nothing".
    EXPECT_EQ(root.child("none").child("app_url").attribute("x"), "");
    EXPECT_TRUE(root.child("none").children().empty());
}

// The same fixture is used with its first three bytes cut off, so the two inputs differ in nothing
// but the mark.
TEST(XmlDocument, SameListWithoutTheMarkReadsTheSame) {
    const std::string text = fixture("app_list_bom.xml").substr(3);
    XmlDocument doc = XmlDocument::parse(text);
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc.root().children("app").size(), 3u);
}

// The caller finds the root by position and not by name, so a file with another root name still
// gives its rows.
TEST(XmlDocument, RootOfAnyName) {
    XmlDocument doc = XmlDocument::parse(fixture("other_root.xml"));
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc.root().name(), "catalogue");
    EXPECT_EQ(doc.root().attribute("version"), "2");
    ASSERT_EQ(doc.root().children("app").size(), 1u);
    EXPECT_EQ(doc.root().child("app").child("app_url").text(), "https://example.com/only");
}

TEST(XmlDocument, EntitiesAreNeverExpandedFromADocumentType) {
    XmlDocument doc = XmlDocument::parse(
        "<!DOCTYPE r [<!ENTITY big \"boom\"><!ENTITY ext SYSTEM \"file:///etc/passwd\">]>"
        "<r>&big;&ext;&amp;&#x41;</r>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    // The two entities declared in the document type stay as they were written. Only the built-in
    // one and the character reference are decoded: the first gives the ampersand and hexadecimal
    // 41 gives the letter A, which together form the last two characters.
    EXPECT_EQ(doc.root().text(), "&big;&ext;&A");
}

struct MalformedCase {
    const char* name;
    std::string text;
};

class MalformedXml : public ::testing::TestWithParam<MalformedCase> {};

// The offset may equal the length of the text, because input that breaks off is only found faulty
// at its end. For the empty row this leaves 0 as the one allowed offset.
TEST_P(MalformedXml, GivesAnErrorAndNoPartialTree) {
    XmlDocument doc = XmlDocument::parse(GetParam().text);
    EXPECT_FALSE(doc.ok());
    EXPECT_TRUE(doc.root().isNull());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the phrase.
    EXPECT_EQ(doc.error().rfind("XML parse error at offset ", 0), 0u) << doc.error();
    EXPECT_LE(doc.errorOffset(), GetParam().text.size());
}

// The rows, with the fixture read for the first one, are built when the tests are registered,
// before any test body runs. One byte-order mark is accepted at the start, but a second counts as
// text before the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedXml,
    ::testing::Values(
        MalformedCase{"mismatched_end_tag_fixture", fixture("malformed.xml")},
        MalformedCase{"unclosed_root", "<root><app title=\"a\"/>"},
        MalformedCase{"unclosed_cdata", "<root><app_url><![CDATA[https://x</app_url></root>"},
        MalformedCase{"bad_attribute", "<root><app title=a/></root>"},
        MalformedCase{"attribute_given_twice", "<root><app title=\"a\" title=\"b\"/></root>"},
        MalformedCase{"two_roots", "<root/><root/>"},
        MalformedCase{"text_before_the_root", "list: <root/>"},
        MalformedCase{"text_after_the_root", "<root/> trailing"},
        MalformedCase{"text_after_the_root_with_markup_later", "<root/>junk<!-- c -->"},
        MalformedCase{"cdata_after_the_root", "<root/><![CDATA[x]]>"},
        MalformedCase{"a_second_byte_order_mark", "\xEF\xBB\xBF\xEF\xBB\xBF<root/>"},
        MalformedCase{"empty", ""}, MalformedCase{"only_a_mark_and_spaces", "\xEF\xBB\xBF  \n"},
        MalformedCase{"only_a_declaration_and_a_comment",
                      "<?xml version=\"1.0\"?><!-- nothing -->"},
        MalformedCase{"not_xml_at_all", "{\"apps\": []}"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
        return std::string(info.param.name);
    });

TEST(XmlDocument, AFailedParseNamesTheFault) {
    // The first line takes 7 bytes and the second 8, so the third starts at offset 15 and its end
    // tag, after two spaces, at 17.
    XmlDocument doc = XmlDocument::parse("<root>\n  <app>\n  </ap>\n</root>");
    ASSERT_FALSE(doc.ok());
    EXPECT_NE(doc.error().find("mismatch"), std::string::npos) << doc.error();
    // The offset points at the faulty end tag, not at the start of the text.
    EXPECT_GE(doc.errorOffset(), 16u);
}

}  // namespace
