#include "Documents.h"

namespace omvi
{
namespace
{

TEST(CreateXPath, BuildsADocumentFromNothingAndReusesWhatExists)
{
    CDOMDocument2Ex document;
    EXPECT_EQ(document.CreateXPATH("/RESULT/A/B", ToVariant(1)), S_OK);
    EXPECT_EQ(document.CreateXPATH("//result/A/@name", ToVariant("it's")), S_OK);
    EXPECT_EQ(StoredText(document, "/RESULT/A/@name"), "it&#x27;s");
    EXPECT_EQ(document.CreateXPATH("/RESULT/A/@name", ToVariant("that's")), S_OK);
    EXPECT_EQ(document.CreateXPATH("C/D", ToVariant(true), document.selectSingleNode("//A")), S_OK);

    const std::string path = ScratchFolder() + "result.xml";
    ASSERT_TRUE(document.Save(path));
    ASSERT_TRUE(document.Load(path));
    EXPECT_EQ(NodesOf(document.selectNodes("//A")).size(), 1u);
    EXPECT_EQ(StoredText(document, "/RESULT/A/@name"), "that's");
    EXPECT_EQ(StoredType(document, "/RESULT/A/B"), "int");
    EXPECT_EQ(StoredText(document, "/RESULT/A/C/D"), "1");
}

TEST(CreateXPath, TheRootDeclaresTheDataTypesOnce)
{
    CDOMDocument2Ex document;
    ASSERT_EQ(document.CreateXPATH("/RESULT", ToVariant(1)), S_OK);
    for (int round = 0; round < 2; ++round)
    {
        const std::string xml = ToAnsi(XmlOf(*document.GetDocumentElement()));
        ASSERT_EQ(document.LoadXML(xml), S_OK) << xml;
        EXPECT_EQ(StoredType(document, "/RESULT"), "int");
        EXPECT_TRUE(document.AddInlineSchemaAttribute());
    }
}

TEST(CreateXPath, ALoadedRootThatDeclaresTheDataTypesTakesAValue)
{
    Parsed document{"<R xmlns:dt='urn:schemas-microsoft-com:datatypes'/>"};
    EXPECT_EQ(document.CreateXPATH("/R", ToVariant(1)), S_OK);
    EXPECT_EQ(StoredType(Parsed{ToAnsi(XmlOf(*document["/R"]))}, "/R"), "int");
}

TEST(CreateXPath, ABadPathChangesNothing)
{
    const std::pair<const char*, HRESULT> cases[] = {
        {"/OTHER/A", E_INVALIDARG}, {"/R/A//B", E_INVALIDARG}, {"/R/A/", E_INVALIDARG},
        {"/R/DATA/A", E_FAIL},      {"/R/A[@x='1']", E_FAIL},  {"/R", E_FAIL},
    };
    Parsed document{"<R><DATA>x</DATA></R>"};
    const std::string before = document.GetFormattedOutput(document["/R"]);
    for (const auto& [path, result] : cases)
        EXPECT_EQ(document.CreateXPATH(path, ToVariant(1)), result) << path;
    EXPECT_EQ(document.GetFormattedOutput(document["/R"]), before);

    EXPECT_EQ(CDOMDocument2Ex{}.CreateXPATH("A", ToVariant(1), document["/R"]), E_INVALIDARG);
    EXPECT_EQ(document.LoadXML("<R>"), E_FAIL);
}

TEST(CreateXPath, SplitAndJoinKeepEmptyPieces)
{
    std::vector<std::string> parts{"x"};
    CDOMDocument2Ex::Split("a//b", '/', parts);
    EXPECT_THAT(parts, testing::ElementsAre("x", "a", "", "b"));
    EXPECT_EQ(CDOMDocument2Ex::Join(parts, '/', 2), "x/a");
    EXPECT_EQ(CDOMDocument2Ex::Join(parts, '/', 5), "x/a//b/");
}

TEST(XPathLiteral, MatchesAnyTextAndNothingElse)
{
    for (const std::string text : {"plain", "O'Neil", "6\"", "'] | //*[\"'"})
    {
        Parsed document{"<R><A/><B/></R>"};
        ASSERT_TRUE(document.SetAttribute(document["//A"], "name", ToVariant(text)));
        ASSERT_TRUE(document.SetNodeValue(document["//B"], ToVariant(text)));
        EXPECT_EQ(NodesOf(document.selectNodes("/R/*[@name=" + StoredXPathLiteral(text) + "]")).size(), 1u) << text;
        EXPECT_EQ(NodesOf(document.selectNodes("/R/*[.=" + XPathLiteral(text) + "]")).size(), 1u) << text;
    }
}

TEST(TextParser, WritesAlongPathsBelowAnExistingRoot)
{
    CTextParser parser{"<COMMAND><NAME>old</NAME></COMMAND>"};
    EXPECT_TRUE(parser.SetXMLValue(ToVariant("it's"), "//COMMAND/NAME"));
    EXPECT_TRUE(parser.SetXMLValue(ToVariant("it's"), "//COMMAND/RESULTS/RESULT/@name"));
    EXPECT_TRUE(parser.SetXMLValue(ToVariant(7), "//COMMAND/RESULTS/RESULT/CODE"));
    const std::string xml = parser.GetXML();
    EXPECT_FALSE(parser.SetXMLValue(ToVariant(7), "//OTHER/CODE"));
    EXPECT_EQ(parser.GetXML(), xml);

    const Parsed answer{xml};
    EXPECT_EQ(StoredText(answer, "/COMMAND/NAME"), "it's");
    EXPECT_EQ(StoredText(answer, "/COMMAND/RESULTS/RESULT/@name"), "it&#x27;s");
    EXPECT_EQ(StoredText(answer, "/COMMAND/RESULTS/RESULT/CODE"), "7");
    EXPECT_EQ(StoredType(answer, "//CODE"), "(missing)");
}

TEST(TextParser, ReadsValuesOrTheirDefaults)
{
    CTextParser parser;
    EXPECT_EQ(parser.GetXML(), "");
    EXPECT_FALSE(parser.SetXML(""));
    ASSERT_TRUE(parser.SetXML("<R n='12' c='#ff8001'>red</R>"));

    long number = 0;
    EXPECT_TRUE(parser.GetXMLValue(number, "/R/@n", 5));
    EXPECT_EQ(number, 12);
    EXPECT_FALSE(parser.GetXMLValue(number, "/R/@none", 5));
    EXPECT_EQ(number, 5);
    std::string text;
    EXPECT_FALSE(parser.GetXMLValue(text, "/NONE", "default"));
    EXPECT_EQ(text, "default");

    COLORREF color = 1;
    EXPECT_TRUE(parser.SelectColor("/R/@c", color));
    EXPECT_EQ(color, RGB(255, 128, 1));
    EXPECT_EQ(CTextParser::RGB2SVGColor(color | 0xFF000000), "#ff8001");
    EXPECT_TRUE(parser.GetXMLValue(color, "/R", 5));
    EXPECT_EQ(color, 0u);
}

TEST(TextParser, AddsCarriageReturnsOnlyToATextWithoutAny)
{
    EXPECT_EQ(CTextParser::FormatCRLF("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(CTextParser::FormatCRLF("a\r\nb\n"), "a\r\nb\n");
}

} // namespace
} // namespace omvi
