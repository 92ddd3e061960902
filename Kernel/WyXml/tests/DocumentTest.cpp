#include "Documents.h"

#include "Platform/Text.h"
#include "Tests/Support/DebuggerOutput.h"

namespace omvi
{
namespace
{

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST(Document, IsSavedInUtf16AndSurvivesBeingChangedAgain)
{
    const std::string path = ScratchFolder() + "config.xml";
    CDOMDocument2 created;
    EXPECT_FALSE(created.Save(path));
    ASSERT_TRUE(created.Create("CONFIG"));
    ASSERT_TRUE(created.SetChildNodeValueString(created.GetDocumentElement(), "NAME", Ansi("Gerät <1> & Co")));
    ASSERT_TRUE(created.Save(path));

    CDOMDocument2 changed;
    ASSERT_TRUE(changed.Load(path));
    ASSERT_TRUE(changed.SetChildNodeValueLong(changed.GetDocumentElement(), "PORT", 12837));
    ASSERT_TRUE(changed.Save(path));
    EXPECT_THAT(ReadTextFile(path), StartsWith(std::string{"\xFF\xFE<\0?\0", 6}));

    CDOMDocument2 loaded;
    ASSERT_TRUE(loaded.Load(path));
    std::string name;
    EXPECT_TRUE(loaded.GetChildNodeValueString(loaded.GetDocumentElement(), "NAME", name));
    EXPECT_EQ(name, Ansi("Gerät <1> & Co"));
    _variant_t port;
    EXPECT_TRUE(loaded.GetChildNodeValue(loaded.GetDocumentElement(), "PORT", port));
    EXPECT_EQ(port.vt, VT_I4);
    EXPECT_EQ(port.lVal, 12837);
    EXPECT_FALSE(loaded.Save(ScratchFolder() + "missing\\config.xml"));
}

TEST(Document, AControlCharacterDoesNotSpoilTheFile)
{
    const std::string path = ScratchFolder() + "config.xml";
    Parsed document{"<R><A/></R>"};
    ASSERT_TRUE(document.SetNodeValueString(document["//A"], "a\x01\tb"));
    ASSERT_TRUE(document.SetAttribute(document["/R"], "name", ToVariant("a\x1B")));
    ASSERT_TRUE(document.Save(path));
    ASSERT_TRUE(document.Load(path));
    EXPECT_EQ(StoredText(document, "//A"), "a?\tb");
    EXPECT_EQ(StoredText(document, "/R/@name"), "a?");
}

TEST(Document, ElementsJoinTheNamespaceThatTheyAreGiven)
{
    CDOMDocument2 document;
    ASSERT_TRUE(document.Create("R", "urn:omvi"));
    ASSERT_TRUE(document.InsertDataNode({}, "A", "urn:omvi"));
    EXPECT_EQ(NodesOf(document.selectNodes("//*[namespace-uri()='urn:omvi']")).size(), 2u);
}

TEST(Document, AFailedLoadDiscardsTheContentAndSaysWhy)
{
    Parsed document{"<OLD/>"};
    EXPECT_FALSE(document.Load("C:\\missing.xml"));
    EXPECT_FALSE(document.GetDocumentElement());
    EXPECT_FALSE(document.Load(FileWith("<R/>"), "C:\\missing.xsd"));
    EXPECT_FALSE(document.GetDocumentElement());
    EXPECT_EQ(document.GetLastError(), 0);

    const DebuggerOutput output;
    EXPECT_FALSE(document.Load(FileWith("<R><A></R>")));
    EXPECT_NE(document.GetLastError(), 0);
    EXPECT_THAT(output.Text(), StartsWith("*** XML file load failed ***\nErrorcode: 0x"));
    EXPECT_THROW(CDOMDocument2::FormatParseError({}), ComError);
}

TEST(Document, InvalidContentStaysLoadedWithTheValidationError)
{
    const std::string schema = FileWith(R"(<schema xmlns="http://www.w3.org/2001/XMLSchema">
        <element name="R" type="integer"/></schema>)");
    CDOMDocument2 document;
    const DebuggerOutput output;
    EXPECT_FALSE(document.Load(FileWith("<R>many</R>"), schema));
    EXPECT_THAT(output.Text(), StartsWith("*** XML validation failed ***\nXML: "));
    EXPECT_EQ(StoredText(document, "/R"), "many");
    XmlParseError error;
    EXPECT_NE(document.GetLastError(error), 0);
    EXPECT_TRUE(error);

    ASSERT_TRUE(document.Load(FileWith("<R>7</R>"), schema));
    EXPECT_EQ(document.GetLastError(error), 0);
    EXPECT_FALSE(error);
    _variant_t value;
    EXPECT_TRUE(document.GetNodeValue(document.GetDocumentElement(), value));
    EXPECT_EQ(value.vt, VT_I4);
}

TEST(Document, ASchemaKnowsItsAddressForTheFilesThatItIncludes)
{
    const std::string path = ScratchFolder() + Ansi("Gerät 1.xsd");
    WriteTextFile(path, R"(<schema xmlns="http://www.w3.org/2001/XMLSchema"><element name="R"/></schema>)");
    CDOMDocument2 document;
    ASSERT_TRUE(document.Load(FileWith("<R/>"), path));
    _bstr_t url;
    Check(document.GetSchema()->get_url(url.GetAddress()));
    EXPECT_THAT(FromBstr(url), testing::EndsWith("1.xsd"));

    const DebuggerOutput output;
    EXPECT_FALSE(document.Load(FileWith("<R/>"), FileWith("<schema")));
    EXPECT_THAT(output.Text(), StartsWith("*** XML schema load failed ***\nErrorcode: 0x"));
}

TEST(Document, LoadAppendAddsTheOtherRootsChildrenInOrder)
{
    CDOMDocument2Ex document;
    ASSERT_TRUE(document.LoadAppend(FileWith("<R><A/></R>")));
    ASSERT_TRUE(document.LoadAppend(FileWith("<S x='1'>\n <B y='2' z='3'/>\n <C><D>text</D></C>\n</S>")));
    EXPECT_FALSE(document.LoadAppend(FileWith("<S>")));
    EXPECT_EQ(document.GetFormattedOutput(document.GetDocumentElement()), "<R>\r\n"
                                                                          "   <A />\r\n"
                                                                          "   <B y=\"2\"  z=\"3\" />\r\n"
                                                                          "   <C>\r\n"
                                                                          "      <D>\r\n"
                                                                          "         text\r\n"
                                                                          "      </D>\r\n"
                                                                          "   </C>\r\n"
                                                                          "</R>\r\n");
}

TEST(Document, PullsInNoOutsideFile)
{
    const std::string url = "file:///" + ReplaceAll(FileWith("secret"), "\\", "/");
    const std::string xml = "<!DOCTYPE R [<!ENTITY e SYSTEM '" + url + "'>]><R><A>&e;</A></R>";

    CDOMDocument2Ex fromFile, fromText;
    Parsed appended{"<R/>"};
    fromFile.Load(FileWith(xml));
    fromText.LoadXML(xml);
    appended.LoadAppend(FileWith(xml));
    for (const CDOMDocument2Ex* document : std::initializer_list<CDOMDocument2Ex*>{&fromFile, &fromText, &appended})
    {
        EXPECT_THAT(StoredText(*document, "/R"), Not(HasSubstr("secret")));
        VARIANT_BOOL resolves = VARIANT_TRUE;
        Check(document->GetDocument()->get_resolveExternals(&resolves));
        EXPECT_FALSE(resolves);
    }
}

TEST(Document, SelectionReportsItsFailuresToTheDebugger)
{
    const DebuggerOutput output;
    EXPECT_FALSE(CDOMDocument2{}.selectNodes("/R"));
    EXPECT_EQ(output.Text(), "   Warning: CDOMDocument2::selectNodes() document not intialized.\n");

    Parsed document{"<R/>"};
    EXPECT_TRUE(document.selectNodes("/NONE"));
    EXPECT_FALSE(document.selectNodesEx("A[", document["/R"]));
    EXPECT_THAT(output.Text(), Not(HasSubstr("COM Error")));
    EXPECT_FALSE(document["A["]);
    EXPECT_THAT(output.Text(), HasSubstr("Warning: COM Error caught\n\a\tCode = 0x8"));
}

TEST(Document, TheDumpOfAnErrorHasTheServersOwnWordsOnce)
{
    ComPtr<ICreateErrorInfo> details;
    Check(CreateErrorInfo(&details));
    details->SetSource(ToBstr("msxml6.dll"));
    details->SetDescription(ToBstr("Expected token"));
    SetErrorInfo(0, Query<IErrorInfo>(details.Get()).Get());

    const DebuggerOutput output;
    TraceComError(ComError{E_FAIL});
    EXPECT_THAT(output.Text(), HasSubstr("\a\tSource = msxml6.dll\n\a\tDescription = Expected token\n"));
    TraceComError(ComError{E_FAIL, "Disk full"});
    EXPECT_THAT(output.Text(), HasSubstr("\a\tSource = (null)\n\a\tDescription = Disk full\n"));
}

TEST(Document, TracesASubtreeWithoutClosingTags)
{
    const Parsed document{"<R a='1'><A> x</A><B/></R>"};
    const DebuggerOutput output;
    CDOMDocument2::TraceNode(document["/R"]);
    EXPECT_EQ(output.Text(), "<R a=\"1\" >\n   <A>\n       x\n   <B />\n");
}

TEST(Document, NeverMixesValuesAndElements)
{
    Parsed document{"<R><DATA>x</DATA><EMPTY/></R>"};
    EXPECT_FALSE(document.SetNodeValueLong(document["/R"], 1));
    EXPECT_FALSE(document.InsertDataNode(document["//DATA"], "A"));
    EXPECT_FALSE(document.AppendElement(document["//DATA"], "A", ToVariant(1)));
    EXPECT_FALSE(document.AppendElement(document["//DATA"], document.CreateElement("A")));
    EXPECT_FALSE(document["//A"]);

    EXPECT_TRUE(document.AppendElement(document["//EMPTY"], document.CreateElement("A", ToVariant(5))));
    EXPECT_EQ(StoredText(document, "/R/EMPTY/A"), "5");
    const XmlNode data = document["//DATA"];
    EXPECT_TRUE(document.DeleteNode(data));
    EXPECT_FALSE(document["//DATA"]);
    EXPECT_FALSE(document.DeleteNode(data));
}

TEST(Document, RefusesNamesThatWouldSpoilTheFile)
{
    Parsed document{"<R/>"};
    for (const char* name : {"", "a b", "1a", "@a", "A[1]", "a><b"})
    {
        EXPECT_FALSE(document.CreateElement(name)) << name;
        EXPECT_FALSE(document.SetAttribute(document["/R"], name, ToVariant(1))) << name;
        EXPECT_FALSE(document.SetChildNodeValueLong(document["/R"], name, 1)) << name;
    }
    EXPECT_EQ(document.GetFormattedOutput(document["/R"]), "<R />\r\n");
}

} // namespace
} // namespace omvi
