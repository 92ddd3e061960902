#pragma once

#include "Simulators/UsbSensors/Bus/Port.h"

namespace omvi::usbbus
{

/// A client's open, close, read, write or control request on a sensor or one of its pipes.
NTSTATUS DispatchClient(Port& port, Pipe pipe, IRP* irp);

NTSTATUS Fetch(Port& port, IRP* irp);
NTSTATUS Complete(Port& port, const Completion& completion, const void* output, ULONG outputSize);
void BreakHandles(Port& port);

} // namespace omvi::usbbus
