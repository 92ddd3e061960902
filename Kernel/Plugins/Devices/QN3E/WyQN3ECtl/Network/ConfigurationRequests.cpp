// Reading and changing a device's settings over its control connection.

#include "Base/ElementDom.h"
#include "Base/Files.h"
#include "Common/Config/NetworkName.h"
#include "Session/IOSession.h"

namespace omvi::ctl
{
namespace
{

/// The name of the file for a device's information document, without extension.
std::string DeviceFileStem(const std::string& document)
{
    std::string name;
    CTextParser{document}.SelectString("//SolvaneInfoSet/*/QN3EStandardInfo/NetworkInfo/networkname", name);
    MakeValidNetworkName(name);
    return name.empty() ? "Default" : name;
}

} // namespace

int32_t CIOSession::Exchange(CQmNetData request, uint16_t answerFunction, const AnswerReader& read)
{
    const milliseconds timeout = ReplyTimeout(request);
    const std::optional<CQmNetData> answer = SendServiceFunction(std::move(request), answerFunction, timeout);
    if (!answer)
        return QN3E_E_GENERAL;
    read(*answer);
    return QN3E_OK;
}

int32_t CIOSession::GetDevCaps(bool extended)
{
    return LogExceptions("Exception in GetDevCaps", [&] {
        constexpr uint16_t kPlainFormat = 1;
        constexpr uint16_t kExtendedFormat = 2;
        CQmNetData request = Build(TCP_ReqDevCaps);
        request["Format"].SetData(extended ? kExtendedFormat : kPlainFormat);
        return Exchange(std::move(request), TCP_DevCaps, [&](const CQmNetData& answer) {
            const std::string document = answer["Data"].GetDataString();
            const std::string name = DeviceFileStem(document) + (extended ? "_ext.xml" : ".xml");
            if (IsDeviceName(name) || !TryWriteFile(PathIn(m_dataContainer.Get(), name), {AsBytes(document)}))
                throw std::runtime_error{"the device file cannot be written"};
        });
    });
}

int32_t CIOSession::GetNetworkInfo()
{
    return LogExceptions("Exception in GetNetworkInfo", [&] {
        return Exchange(Build(TCP_ReqNetWorkInfo), TCP_NetWorkInfo, [&](const CQmNetData& answer) {
            AddNetworkInfoResult("GetNetworkInfo", CNetworkConfig::FromNetworkInfo(answer));
        });
    });
}

void CIOSession::AddNetworkInfoResult(const char* result, const CNetworkConfig& config)
{
    m_result.SetResultSubParams(result, config.ipAddress, config.ToParams());
    if (IsLogged(Level::Information))
        WriteControlLog(Level::Information, "Added Networkinfo from %s:\r\n%s", config.ipAddress.c_str(),
                        XmlText(m_result.NamedResult().value()).c_str());
}

int32_t CIOSession::GetRTCTimeDate(CNetworkConfig& config)
{
    return LogExceptions("GetRTCTimeDate", [&] {
        return Exchange(Build(TCP_ReqRTCTimeDate), TCP_RTCTimeDate,
                        [&](const CQmNetData& answer) { config.FromNetData(answer); });
    });
}

int32_t CIOSession::SetRTCTimeDate(CNetworkConfig& config)
{
    return LogExceptions("Unknown Exception in CIOSession: SetRTCTimeDate()", [&] {
        try
        {
            CQmNetData request = Build(TCP_ReqSetRTCTimeDate);
            config.TimeDateToNetData(request);
            return Exchange(std::move(request), TCP_SetRTCTimeDate,
                            [&](const CQmNetData& answer) { config.StateFromNetData(answer); });
        }
        catch (const CQmNetException& exception)
        {
            WriteControlLog(Level::Exception, "CQmNetException Exception in CIOSession: SetRTCTimeDate(), %i ",
                            exception.GetErrorCode());
            return QN3E_E_GENERAL;
        }
    });
}

int32_t CIOSession::SetNetworkConfig(CNetworkConfig& config)
{
    return LogExceptions("SetNetworkConfig", [&] {
        CQmNetData request = Build(TCP_ReqNetWorkConfig);
        config.ToNetData(request);
        return Exchange(std::move(request), TCP_NetWorkConfig, [&](const CQmNetData& answer) {
            Read(answer, "State", config.state);
            m_result.SetResultParams("SetNetworkConfig",
                                     {{"state", std::to_string(config.state)},
                                      {"minconfigtime", std::to_string(Read<uint16_t>(answer, "MinConfigTime"))}});
        });
    });
}

int32_t CIOSession::SaveNetworkConfig(CNetworkConfig& config)
{
    return LogExceptions("SaveNetworkConfig", [&] {
        return Exchange(Build(TCP_ReqSaveNetWorkConfig), TCP_SaveNetWorkConfig,
                        [&](const CQmNetData& answer) { config.StateFromNetData(answer); });
    });
}

int32_t CIOSession::SetNetworkName(CNetworkConfig& config)
{
    return LogExceptions("SetNetworkName", [&] {
        CQmNetData request = Build(TCP_ReqSetM4tNetWorkName);
        config.NameToNetData(request);
        return Exchange(std::move(request), TCP_SetM4tNetWorkName,
                        [&](const CQmNetData& answer) { config.StateFromNetData(answer); });
    });
}

} // namespace omvi::ctl
