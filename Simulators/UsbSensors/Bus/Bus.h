#pragma once

#include "Simulators/UsbSensors/Bus/Port.h"

namespace omvi::usbbus
{

/// Creates the bus above `root`, with the devices of all its ports.
NTSTATUS CreateBus(DRIVER_OBJECT* driver, DEVICE_OBJECT* root);

NTSTATUS CreateDevice(DRIVER_OBJECT* driver, const WCHAR* name, const DeviceExtension& extension,
                      DEVICE_OBJECT*& device);

/// Null for an address that does not exist.
Port* FindPort(const Address& address);

/// Makes the port's sensor appear or disappear. The request ends when that has been announced.
NTSTATUS SetPlugged(Port& port, bool plugged, IRP* irp);

NTSTATUS DispatchBusPnp(IRP* irp);
NTSTATUS DispatchSensorPnp(Port& port, IRP* irp);

} // namespace omvi::usbbus
