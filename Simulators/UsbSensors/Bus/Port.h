#pragma once

#include <ntddk.h>

#include "Simulators/UsbSensors/Bus/BusProtocol.h"

namespace omvi::usbbus
{

/// One place to plug a sensor in. Its device objects last as long as the driver, so that a client's handle can
/// outlive any plugging. Wine gives a driver all its requests on one thread, and those of Plug and Play on
/// another that is at work only while `plugging` waits for it. This is why nothing here is locked.
struct Port
{
    Address address;
    DEVICE_OBJECT* device;
    UNICODE_STRING interfaceLink;
    bool claimed;
    bool plugged;
    /// The request to plug or unplug, until the listeners have been told.
    IRP* plugging;
    /// Counts the pluggings and restarts; a handle works only in the one in which it was opened.
    ULONG_PTR connection;
    /// The clients' transfers, oldest first.
    LIST_ENTRY transfers;
    /// The simulator's requests for the next of them.
    LIST_ENTRY fetches;
    uint32_t lastTransferId;
    bool hasBufferedStatus;
    UCHAR bufferedStatus[kStatusSize];
};

enum class Role
{
    Bus,
    Steering,
    Sensor,
};

struct DeviceExtension
{
    Role role;
    Port* port;
    Pipe pipe;
};

inline DeviceExtension& ExtensionOf(DEVICE_OBJECT* device)
{
    return *static_cast<DeviceExtension*>(device->DeviceExtension);
}

inline NTSTATUS Finish(IRP* irp, NTSTATUS status, ULONG_PTR information = 0)
{
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

} // namespace omvi::usbbus
