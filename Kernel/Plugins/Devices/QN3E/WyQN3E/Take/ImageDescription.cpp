#include "Take/ImageDescription.h"

#include "DateTime.h"
#include "XmlView.h"

#include "Platform/File.h"
#include "Platform/Path.h"
#include "Platform/Text.h"

#include <algorithm>

namespace omvi
{
namespace
{

ImageDescription::Patient ReadPatient(const XmlView& element)
{
    return {.lastName = element.Text("lastname"),
            .firstName = element.Text("firstname"),
            .birthDate = ParseDateTime(element.Text("birthdate")).value_or(OleDate{}),
            .doctor = element.Text("doctor"),
            .cardId = element.Text("cardid"),
            .databaseId = element.Text("dbid"),
            .sessionId = element.Text("sessionid"),
            .station = element.Text("pcname")};
}

ImageDescription::Device ReadDevice(const XmlView& element)
{
    return {.hardwareVersion = element.Number("hwversion"),
            .hardwareRevision = element.Number("hwrevision"),
            .softwareVersion = element.Number("swversion"),
            .softwareRevision = element.Number("swrevision"),
            .serialNumber = element.Text("qn3serialno"),
            .moduleSerialNumber = element.Text("rz1serialno")};
}

ImageDescription::Sensor ReadSensor(const XmlView& element)
{
    std::vector<std::string> calibrationFiles;
    for (const XmlView& file : element.Children("CALIBFILES/CALIBFILE"))
        calibrationFiles.push_back(file.Text("filename"));
    return {.binning = element.Number("binning"),
            .type = element.Number("sensortype"),
            .serialNumber = element.Number("serialno"),
            .version = element.Number("version"),
            .revision = element.Number("revision"),
            .qaTests = element.Number("noofqatests"),
            .calibrationType = element.Number("calibrationtype"),
            .slot = element.Number("slotno"),
            .hardwareVersion = element.Number("sensorhwversion"),
            .exposures = element.Number("totalexposures"),
            .calibrationFile = element.Text("calibfile"),
            .lastQaTest = element.Text("datelastqatest"),
            .sensorFile = element.Text("kgffullpath"),
            .calibrationFiles = calibrationFiles};
}

ImageDescription::Image ReadImage(const XmlView& element)
{
    const long left = element.Number("roi_left");
    const long top = element.Number("roi_top");
    return {.terminationState = element.Number("terminationstate"),
            .partImages = element.Number("noofpartimages"),
            .lastPartImage = element.Number("lastpartimageno"),
            .type = element.Number("imagetype"),
            .columns = element.Number("noofcolums"),
            .rows = element.Number("noofrows"),
            .partImageLength = element.Number("partimagelength"),
            .recordingMode = element.Number("recordingmode"),
            .pixelSize = element.Number("pixelsize"),
            .binning = element.Number("binning") == 2 ? 2 : 1,
            .compression = element.Number("compression"),
            .partImageState = element.Number("partimagestate"),
            .regionOfInterest = {left, top, left + element.Number("roi_width"), top + element.Number("roi_height")},
            .takenAt =
                ParseDateTime(element.Text("takedate") + 'T' + element.Text("taketime")).value_or(OleDate::Now())};
}

} // namespace

std::string ImageDescription::SerialText() const
{
    return Format("%02ld%06ld", sensor.type, sensor.serialNumber);
}

CImageDescriptionReader::CImageDescriptionReader(int slot, const std::string& folder)
    : m_slot{slot}, m_folder{AsFolder(folder)}
{
}

HRESULT CImageDescriptionReader::Read(ImageDescription& description) const
{
    if (!FileExists(GetDescriptionPath()))
        return S_FALSE;
    const XmlView root =
        XmlView::Load(GetDescriptionPath()).Child("/IMAGEDESCRIPTION[PATIENT and DEVICE and SENSOR and IMAGE]");
    if (!root)
        return E_FAIL;
    description = {root.Xml(), ReadPatient(root.Child("PATIENT")), ReadDevice(root.Child("DEVICE")),
                   ReadSensor(root.Child("SENSOR")), ReadImage(root.Child("IMAGE"))};
    return description.image.columns != 0 && description.image.rows != 0 ? S_OK : E_INVALIDARG;
}

std::string CImageDescriptionReader::GetDescriptionPath() const
{
    return Format("%s%08d.xml", m_folder.c_str(), m_slot);
}

std::string CImageDescriptionReader::GetImagePath() const
{
    return Format("%simage_%03d.img", m_folder.c_str(), m_slot);
}

bool HasStoredImage(const std::string& folder)
{
    return std::ranges::any_of(kImageSlots, [&](int slot) {
        return FileExists(CImageDescriptionReader{slot, folder}.GetDescriptionPath());
    });
}

} // namespace omvi
