#include "Platform/Encoding.h"
#include "Platform/File.h"
#include "Platform/Text.h"
#include "Platform/Xml.h"
#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

using testing::HasSubstr;
using testing::Not;

ComPtr<IXMLDOMElement> RootOf(IXMLDOMDocument2& document)
{
    ComPtr<IXMLDOMElement> root;
    Check(document.get_documentElement(&root));
    return root;
}

std::wstring TextOf(IXMLDOMDocument2& document)
{
    _bstr_t text;
    Check(RootOf(document)->get_text(text.GetAddress()));
    return std::wstring{BstrView(text)};
}

TEST(Xml, AUtf16FileCanBeChangedAndSavedTwiceOver)
{
    const std::string path = ScratchFolder() + Ansi("Gerät #1 100%25.xml");
    WriteWholeFile(path, AsBytes(std::wstring{L"\uFEFF<?xml version='1.0' encoding='UTF-16'?><A>ü</A>"}));
    for (int round = 0; round < 2; ++round)
    {
        const auto document = CreateXmlDocument();
        ASSERT_TRUE(LoadXmlFile(*document.Get(), path));
        Check(RootOf(*document.Get())->put_text(_bstr_t{(TextOf(*document.Get()) + L"ß").c_str()}));
        SaveXmlFile(*document.Get(), path);
    }
    const std::wstring expected = L"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<A>üßß</A>\r\n";
    EXPECT_EQ(ReadTextFile(path), AsText(AsBytes(expected)));
}

TEST(Xml, ATextLoadsWhateverEncodingItDeclares)
{
    for (const std::wstring encoding : {L"UTF-16", L"UTF-8", L"ISO-8859-1"})
    {
        const auto document = CreateXmlDocument();
        ASSERT_TRUE(LoadXmlText(*document.Get(), L"<?xml version='1.0' encoding='" + encoding + L"'?><A>ü</A>"));
        EXPECT_EQ(TextOf(*document.Get()), L"ü");
    }
}

TEST(Xml, AMissingOrIllFormedFileLeavesAParseError)
{
    const std::string folder = ScratchFolder();
    WriteTextFile(folder + "cut.xml", "<A><B></A>");
    for (const char* name : {"cut.xml", "missing.xml"})
    {
        const auto document = CreateXmlDocument();
        EXPECT_FALSE(LoadXmlFile(*document.Get(), folder + name));
        ComPtr<IXMLDOMParseError> error;
        Check(document->get_parseError(&error));
        long code = 0;
        Check(error->get_errorCode(&code));
        EXPECT_NE(code, 0) << name;
    }
}

TEST(Xml, ExternalEntitiesAreNotResolved)
{
    const std::string secret = ScratchFolder() + "secret.txt";
    WriteTextFile(secret, "confidential");
    const auto document = CreateXmlDocument();
    const std::string url = "file:///" + ReplaceAll(secret, "\\", "/");
    EXPECT_FALSE(LoadXmlText(*document.Get(), ToWide("<!DOCTYPE A [<!ENTITY e SYSTEM '" + url + "'>]><A>&e;</A>")));
    EXPECT_THAT(ToAnsi(XmlOf(*document.Get())), Not(HasSubstr("confidential")));
}

} // namespace
} // namespace omvi
