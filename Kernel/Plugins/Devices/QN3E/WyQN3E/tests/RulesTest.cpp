#include "Control/Commands.h"
#include "Control/Response.h"
#include "DateTime.h"
#include "LastParams.h"
#include "Network/IpRules.h"
#include "Registry/UniqueName.h"
#include "Take/ImageDescription.h"

#include "Tests/Support/Workstation.h"

#include <gmock/gmock.h>

namespace omvi
{
namespace
{

std::string BirthOf(const std::string& patientAttributes)
{
    const CLastParams request = CLastParams::Parse("<LASTPARAM><PATIENT " + patientAttributes + "/></LASTPARAM>");
    return FormatDateTime(request.patient.dateOfBirth, kIsoDateTime);
}

TEST(Request, IsReadWithItsDefaults)
{
    const CLastParams request = CLastParams::Parse(
        R"(<LASTPARAM verb="DOACCEPT" right="9" servicepasschecked="true"><MODALITY id="x" regio="A" orientation="2"/>)"
        R"(<EXTENSION a="1"/></LASTPARAM>)");
    EXPECT_EQ(request.verb, Verb::Acceptance);
    EXPECT_EQ(request.windowRect.right, 9);
    EXPECT_TRUE(request.servicePasswordChecked);
    EXPECT_EQ(request.region + '|' + request.takeType, "A |  ");
    EXPECT_EQ(request.orientation, 2);
    EXPECT_THAT(request.extension, testing::StartsWith(R"(<EXTENSION a="1"/>)"));

    for (const char* text : {R"(<LASTPARAM verb="dostandardx"/>)", R"(<LASTPARAM verb="dooem">)", ""})
        EXPECT_EQ(CLastParams::Parse(text).verb, Verb::Standard) << text;
}

TEST(Request, HasTodayForADateOfBirthThatCannotBeRead)
{
    EXPECT_EQ(BirthOf(R"(dateofbirth="1975-04-03")"), "1975-04-03T00:00:00");
    EXPECT_EQ(BirthOf(R"(dateofbirth="1975-04-03T10:20:30.5")"), "1975-04-03T10:20:30");
    EXPECT_EQ(BirthOf(R"(dateofbirth="1975-04-03 10:20")"), "1975-04-03T00:00:00");
    EXPECT_EQ(BirthOf(""), "1880-01-01T00:00:00");
    const std::string before = FormatNow(kIsoDateTime);
    for (const std::string date : {"03.04.1975", "1975-02-30", "1975-04-03T24:00:00", "0000-00-00", "1975"})
        EXPECT_GE(BirthOf("dateofbirth='" + date + "'"), before) << date;
}

TEST(Command, CannotBeExtendedByWhatGoesIntoIt)
{
    const std::string name = R"(a&b"/><DISCONNECT/><x y="%s)";
    const XmlView command = XmlView::Parse(commands::FillCommand(commands::kSetNetworkName, {"1", name}));
    EXPECT_EQ(command.Child("//SetNetworkName").Text("networkname"), name);
    EXPECT_FALSE(command.Child("//DISCONNECT"));
}

TEST(Response, ReportsTheSessionsErrorAndFindsTheAdapter)
{
    const auto response = CQN3EResponse::Parse(XmlView::Parse(
        R"(<COMMAND><STATUS value="OK" name="Top" state="Connected"><ERROR value="0"/>)"
        R"(<SUBSTATUS state="FINISHED"><ERROR value="4194817"><MESSAGE>Timeout</MESSAGE></ERROR></SUBSTATUS></STATUS>)"
        R"(<RESULTS><RESULT name="getnetworkinfo"><PARAMS>)"
        R"(<PARAM name="a'"><PARAMS><PARAM name="ethernetaddress" value="aa"/><PARAM name="gateway" value="1"/></PARAMS></PARAM>)"
        R"(<PARAM name="b"><PARAMS><PARAM name="ethernetaddress" value="bb"/><PARAM name="gateway" value="2"/></PARAMS></PARAM>)"
        R"(</PARAMS></RESULT></RESULTS></COMMAND>)"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->ErrorLine(), "Internal Top error: Timeout (error code: 4194817 (0x00400201)).\r\n");
    EXPECT_TRUE(response->IsSubState("finished"));
    EXPECT_EQ(response->FindResult("GetNetworkInfo").FindAdapter("BB").GetParam("gateway"), "2");
    EXPECT_FALSE(response->FindResult("GetNetworkInfo").FindAdapter("cc"));

    for (const char* text : {R"(<COMMAND><STATUS value="OK" name="Top"/></COMMAND>)",
                             R"(<OTHER><STATUS value="" name="" state=""/></OTHER>)"})
        EXPECT_FALSE(CQN3EResponse::Parse(XmlView::Parse(text))) << text;
}

TEST(ImageDescription, MustBeCompleteAndGiveASize)
{
    const CImageDescriptionReader reader{2, ScratchFolder()};
    ImageDescription description;
    EXPECT_EQ(reader.Read(description), S_FALSE);

    const auto read = [&](const std::string& elements) {
        WriteTextFile(reader.GetDescriptionPath(),
                      "<IMAGEDESCRIPTION><PATIENT/><DEVICE/>" + elements + "</IMAGEDESCRIPTION>");
        return reader.Read(description);
    };
    EXPECT_EQ(read(R"(<IMAGE noofcolums="4" noofrows="4"/>)"), E_FAIL);
    EXPECT_EQ(read(R"(<SENSOR/><IMAGE noofcolums="4" noofrows="0"/>)"), E_INVALIDARG);
    EXPECT_EQ(
        read(
            R"(<SENSOR sensortype="5" serialno="42"/><IMAGE noofcolums="4" noofrows="4" roi_left="1" roi_width="2"/>)"),
        S_OK);
    EXPECT_EQ(description.SerialText(), "05000042");
    EXPECT_EQ(description.image.regionOfInterest.right, 3);
    EXPECT_TRUE(description.IsDemoImage());
}

TEST(IpRules, GoByTheAddressClass)
{
    const struct
    {
        const char *address, *mask, *gateway;
        bool isHost;
    } cases[] = {
        {"10.1.2.3", "255.0.0.0", "10.0.0.1", true},
        {"10.255.255.255", "255.0.0.0", "10.0.0.1", false},
        {"172.16.0.255", "255.255.0.0", "172.16.0.1", true},
        {"172.16.0.0", "255.255.0.0", "172.16.0.1", false},
        {"192.168.1.9", "255.255.255.0", "192.168.1.1", true},
        {"192.168.1.255", "255.255.255.0", "192.168.1.1", false},
        {"127.0.0.1", "", "192.168.15.1", false},
        {"224.0.0.1", "", "192.168.15.1", false},
        {"no address", "", "192.168.15.1", false},
    };
    for (const auto& [address, mask, gateway, isHost] : cases)
    {
        EXPECT_EQ(ClassDefaultSubnetMask(address), mask) << address;
        EXPECT_EQ(DefaultGateway(address, mask), gateway) << address;
        EXPECT_EQ(IsValidClassAHost(address) || IsValidClassBHost(address) || IsValidClassCHost(address), isHost)
            << address;
    }
    EXPECT_FALSE(MaskMatchesAddressClass("172.16.0.5", "255.255.255.0"));
    EXPECT_FALSE(MaskMatchesAddressClass("127.0.0.1", "255.0.0.0"));
    EXPECT_TRUE(MaskMatchesAddressClass("230.1.1.1", "anything"));
    EXPECT_TRUE(IsSameSegment("192.168.1.9", "192.168.2.9", "255.255.0.0"));
    EXPECT_FALSE(IsSameSegment("192.168.1.9", "192.168.2.9", "255.255.255.0"));
}

TEST(NextFreeName, CountsOnFromTheNamesOwnNumber)
{
    const auto isUsed = [](const std::string& name) { return name == "Unit(5)"; };
    EXPECT_EQ(NextFreeName("Unit", isUsed), "Unit(1)");
    EXPECT_EQ(NextFreeName("Unit(4)", isUsed), "Unit(6)");
    EXPECT_EQ(NextFreeName("Unit(0)", isUsed), "Unit(0)(1)");
    EXPECT_EQ(NextFreeName("Unit(2147483647)", isUsed), "Unit(2147483648)");
}

TEST(UpdateOffer, ReadsComponentsAndComparesVersionsAsDecimalNumbers)
{
    CSWUpdateComponent component;
    EXPECT_TRUE(ParseComponentValue("CPU\t1.02\t1", component));
    EXPECT_EQ(std::tie(component.installedVersion, component.targetVersion, component.willBeUpdated),
              std::tuple("1.02", "", true));
    EXPECT_TRUE(ParseComponentValue("CPU\t1.02\t1.10\t0", component));
    EXPECT_EQ(std::tie(component.targetVersion, component.willBeUpdated), std::tuple("1.10", false));
    EXPECT_FALSE(ParseComponentValue("CPU\t1.02", component));

    EXPECT_FALSE(IsTargetOlder("V2.10", "V2.9"));
    EXPECT_TRUE(IsTargetOlder("V3.0", "V2.9"));
}

} // namespace
} // namespace omvi
