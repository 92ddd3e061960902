#pragma once

#include <string_view>
#include <utility>

namespace omvi
{

/// What `HXLINK_GetLastError` returns and, from 100 on, the failures of the TWAIN sources themselves.
enum class HxlinkErrorCode : int
{
    None,
    Cancelled,
    Parameter,
    FileOpen,
    FileClose,
    FileRead,
    FileWrite,
    FileCreate,
    FileDelete,
    FileSeek,
    Dialog,
    Memory,
    Resource,
    DiskFull,
    Timeout,
    System,
    AccessDenied,
    Path,
    TaskSwitch,
    NoComponent,
    Configuration,
    NoSensor,
    SensorPower,
    SensorInvalid,
    SensorFile,
    Database,
    Module,
    ClientNotInitialized,
    ComponentInUse,
    ComponentNeedsUpdate,
    NetworkDown,
    FileIo,
    ImageInvalid,
    NoConnection,
    Disconnected,
    NotImplemented,
    Size,
    NoValue,
    NotInitialized,
    Version,

    InsideHost = 100,
    PostProcessingFailed,
    ReadingFailed,
    WritingFailed,
};

/// What the user is told about a code.
constexpr std::string_view ErrorText(HxlinkErrorCode code)
{
    using enum HxlinkErrorCode;
    constexpr std::pair<HxlinkErrorCode, std::string_view> kTexts[] = {
        {Parameter, "Parameter error"},
        {FileOpen, "File opening error"},
        {FileClose, "File closing error"},
        {FileRead, "File reading error"},
        {FileWrite, "File writing error"},
        {FileCreate, "File creation error"},
        {FileDelete, "File deleting error"},
        {FileSeek, "File pointer positioning error"},
        {Dialog, "Dialog creation error"},
        {Memory, "Memory problems"},
        {Resource, "Resource problems"},
        {DiskFull, "Not enough disk space"},
        {Timeout, "Timeout occurred"},
        {System, "Operating system error/problem"},
        {AccessDenied, "(Network) Access denied"},
        {Path, "(Database) Path unknown/wrong"},
        {TaskSwitch, "Task switch not carried through"},
        {NoComponent, "No x-ray component available"},
        {Configuration, "System configuration error"},
        {NoSensor, "No sensor"},
        {SensorPower, "Sensor power failure"},
        {SensorInvalid, "Sensor invalid"},
        {SensorFile, "Sensor file missing or corrupt"},
        {Database, "Unspecified database access error"},
        {Module, "Unspecified module error"},
        {ClientNotInitialized, "Client not initialized"},
        {ComponentInUse, "X-ray component already in use"},
        {ComponentNeedsUpdate, "X-ray component needs software update"},
        {NetworkDown, "Network down"},
        {FileIo, "File I/O problems"},
        {ImageInvalid, "Image data invalid"},
        {NoConnection, "No connection to x-ray component"},
        {Disconnected, "X-ray component was disconnected"},
        {NotImplemented, "Function/data not yet implemented"},
        {Size, "String/array/etc. size too long/short"},
        {NoValue, "Value not available"},
        {NotInitialized, "API not initialized"},
        {Version, "Requested HXLINK_API version no. not supported"},
        {InsideHost, "The action requested is not supported, please use VANTIRO directly"},
        {PostProcessingFailed, "Autopostprocessing failed"},
        {ReadingFailed, "Reading a file failed"},
        {WritingFailed, "Writing a file failed"},
    };
    for (const auto& [known, text] : kTexts)
        if (known == code)
            return text;
    return "Unspecified error";
}

} // namespace omvi
