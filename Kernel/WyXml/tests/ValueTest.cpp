#include "Documents.h"

#include "Platform/Text.h"
#include "Tests/Support/DebuggerOutput.h"

#include <optional>

namespace omvi
{
namespace
{

_variant_t DateOf(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0)
{
    return ToVariant(OleDate::From({year, month, 0, day, hour, minute, second, 0}));
}

std::string Typed(const char* dataType, const char* text)
{
    return Format("<R xmlns:dt='urn:schemas-microsoft-com:datatypes' dt:dt='%s'>%s</R>", dataType, text);
}

TEST(Values, AreWrittenInFixedFormsWithTheirTypeOverAnyOldValue)
{
    const struct
    {
        _variant_t value;
        const char* text;
        const char* type;
    } cases[] = {
        {ToVariant(-5), "-5", "int"},
        {ToVariant("a<b & c"), "a<b & c", "string"},
        {DateOf(2024, 3, 7, 14, 5, 9), "2024-03-07T14:05:09", "dateTime"},
        {ToVariant(true), "1", "boolean"},
        {ToVariant(false), "0", "boolean"},
        {ToVariant(short{7}), "7", "string"},
        {_variant_t{}, "", "string"},
    };
    Parsed document{"<R/>"};
    for (const auto& [value, text, type] : cases)
    {
        ASSERT_TRUE(document.SetNodeValue(document["/R"], value)) << text;
        EXPECT_EQ(StoredText(document, "/R"), text);
        EXPECT_EQ(StoredType(document, "/R"), type) << text;
        _variant_t read;
        EXPECT_TRUE(document.GetNodeValue(document["/R"], read));
        EXPECT_TRUE(read == (type == std::string{"string"} ? ToVariant(text) : value)) << text;
    }
}

TEST(Values, TextsAreEscapedInElementsAndAttributes)
{
    const std::string text = "O'Neil\r\nsecond\nthird";
    Parsed document{"<R><A>old &amp; unmarked</A></R>"};
    ASSERT_TRUE(document.SetNodeValueString(document["//A"], text));
    EXPECT_EQ(StoredType(document, "//A"), "string");
    ASSERT_TRUE(document.SetAttribute(document["/R"], "a", ToVariant(text)));
    for (const char* path : {"//A", "//@a"})
    {
        EXPECT_EQ(StoredText(document, path), "O&#x27;Neil||r|n||second||n||third");
        std::string read;
        EXPECT_TRUE(document.GetNodeValueString(document[path], read));
        EXPECT_EQ(read, text);
    }
    EXPECT_EQ(FromVariant<std::string>(document.GetAttribute(document["/R"], "a")), text);
}

TEST(Values, ReadAsNumbersAndFlags)
{
    const struct
    {
        std::string xml;
        std::optional<long> number;
        std::optional<BOOL> flag;
    } cases[] = {
        {"<R>1</R>", 1, 1},
        {"<R>False</R>", 0, 0},
        {"<R>TRUE</R>", 0, 1},
        {"<R>-12mm</R>", -12, {}},
        {"<R/>", 0, {}},
        {"<R><A>1</A></R>", {}, {}},
        {"<R>1<!-- the last text counts -->2</R>", 2, {}},
        {Typed("boolean", "1"), -1, -1},
        {Typed("boolean", "false"), 0, 0},
        {Typed("int", "1"), 1, 1},
        {Typed("int", "2"), 2, {}},
        {"<R xmlns:t='urn:schemas-microsoft-com:datatypes' t:dt='boolean'>1</R>", -1, -1},
        {"<R dt='boolean'>1</R>", 1, 1},
        {Typed("int", "x"), {}, {}},
        {Typed("dateTime", "2024-03-07"), {}, {}},
    };
    for (const auto& [xml, number, flag] : cases)
    {
        const Parsed document{xml};
        long readNumber = 99;
        EXPECT_EQ(document.GetNodeValueLong(document["/R"], readNumber), number.has_value()) << xml;
        EXPECT_EQ(readNumber, number.value_or(0)) << xml;
        BOOL readFlag = 99;
        EXPECT_EQ(document.GetNodeValueBool(document["/R"], readFlag), flag.has_value()) << xml;
        EXPECT_EQ(readFlag, flag.value_or(0)) << xml;
    }
}

TEST(Values, DatesNeedTheirShapeAndMustExist)
{
    const std::pair<const char*, _variant_t> cases[] = {
        {"2024-03-07", DateOf(2024, 3, 7)},
        {"2024-03-07T14:05", DateOf(2024, 3, 7)},
        {"2024-03-07T14:05:09.5Z", DateOf(2024, 3, 7, 14, 5, 9)},
        {"2024-13-07", {}},
        {"2023-02-29", {}},
        {"2024-03-07T24:00:00", {}},
        {"2024-03-07T14-05-09", {}},
        {"7.3.2024", {}},
    };
    for (const auto& [text, date] : cases)
    {
        const Parsed document{Typed("dateTime", text)};
        _variant_t value;
        const bool read = document.GetNodeValue(document["/R"], value);
        EXPECT_TRUE(date.vt == VT_EMPTY ? !read : read && value == date) << text;
    }
}

TEST(Values, ChildrenAreOneStepAndAMissingOneLeavesTheOutputAlone)
{
    Parsed document{"<R timeout='5'><A><B>1</B></A></R>"};
    const XmlNode root = document["/R"];
    EXPECT_TRUE(document.SetChildNodeValueLong(root, "@timeout", 60));
    EXPECT_EQ(StoredText(document, "/R/@timeout"), "60");
    EXPECT_TRUE(document.SetChildNodeValueBool(root, "ON", 7));
    EXPECT_TRUE(document.SetChildNodeValue(root, "WHEN", DateOf(2024, 3, 7)));
    EXPECT_EQ(StoredText(document, "/R/ON") + StoredType(document, "/R/WHEN"), "1dateTime");
    EXPECT_FALSE(document.SetChildNodeValueLong(root, "A/B", 2));
    EXPECT_FALSE(document.SetChildNodeValueLong({}, "A", 2));

    long number = 0;
    EXPECT_TRUE(document.GetChildNodeValueLong(root, "@timeout", number));
    BOOL flag = 7;
    std::string text = "kept";
    for (const char* name : {"A/B", "NONE", "@none", ""})
    {
        EXPECT_FALSE(document.GetChildNodeValueLong(root, name, number));
        EXPECT_FALSE(document.GetChildNodeValueBool(root, name, flag));
        EXPECT_FALSE(document.GetChildNodeValueString(root, name, text));
    }
    EXPECT_EQ(std::tuple(number, flag, text), std::tuple(60, 7, "kept"));
}

TEST(Values, AttributesAreReadTyped)
{
    Parsed document{"<R two='2' region='  '/>"};
    const XmlElement root = document["/R"];
    ASSERT_TRUE(document.SetAttribute(root, "on", ToVariant(true)));
    BOOL flag = FALSE;
    EXPECT_TRUE(document.GetAttributeBool(root, "on", flag));
    EXPECT_EQ(flag, 1);
    EXPECT_FALSE(document.GetAttributeBool(root, "two", flag));
    long number = 0;
    EXPECT_TRUE(document.GetAttributeLong(root, "two", number));
    EXPECT_EQ(number, 2);
    std::string text;
    EXPECT_TRUE(document.GetAttributeString(root, "region", text));

    EXPECT_FALSE(document.GetAttributeString(root, "none", text));
    EXPECT_EQ(text, "  ");
    EXPECT_FALSE(document.GetAttributeLong(root, "none", number));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(document.GetAttribute(root, "none").vt, VT_NULL);
    EXPECT_EQ(document.GetAttribute({}, "two").vt, VT_EMPTY);
}

TEST(Values, AreTypedByTheSchemaInAnyLocale)
{
    const struct
    {
        const char* type;
        const char* text;
        _variant_t value;
        const char* trace = "";
    } cases[] = {
        {"xs:boolean", "true", ToVariant(true)},
        {"xs:short", "-3", ToVariant(-3)},
        {"xs:unsignedInt", "4000000000", _variant_t{4000000000UL}},
        {"xs:decimal", "1.5", _variant_t{1.5f}},
        {"xs:double", "-2.5E3", _variant_t{-2500.0f}},
        {"xs:date", "2024-03-07", DateOf(2024, 3, 7)},
        {"xs:dateTime", "2024-03-07T14:05:09", DateOf(2024, 3, 7, 14, 5, 9)},
        {"xs:time", "18:00:00", ToVariant(OleDate{0.75})},
        {"xs:string", "1", ToVariant("1")},
        {"xs:int", "1", ToVariant("1"), "Typ dezimal: 8467\n"},
        {"short", "1", ToVariant("1"), "SOMITEM_COMPLEXTYPE\n"},
    };
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ","));
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, "."));
    for (const auto& [type, text, expected, trace] : cases)
    {
        const std::string schema = Format(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
            <xs:complexType name="short" mixed="true"/><xs:element name="R" type="%s"/></xs:schema>)",
                                          type);
        CDOMDocument2 document;
        ASSERT_TRUE(document.Load(FileWith(Format("<R>%s</R>", text)), FileWith(schema))) << type;
        const DebuggerOutput output;
        _variant_t value;
        EXPECT_TRUE(document.GetNodeValue(document.GetDocumentElement(), value)) << type;
        EXPECT_TRUE(value == expected) << type;
        EXPECT_EQ(output.Text(), trace);

        EXPECT_TRUE(document.SetNodeValueLong(document.GetDocumentElement(), 1));
        EXPECT_EQ(StoredType(document, "/R"), "(missing)");
    }
}

} // namespace
} // namespace omvi
