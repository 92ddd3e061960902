// The driver's entry points, and the steering device through which a simulated sensor works its port.

#include "Simulators/UsbSensors/Bus/Bus.h"
#include "Simulators/UsbSensors/Bus/Relay.h"

namespace omvi::usbbus
{
namespace
{

constexpr WCHAR kSteeringName[] = L"\\Device\\UsbSensorBus";
constexpr WCHAR kSteeringLink[] = L"\\DosDevices\\UsbSensorBus";

NTSTATUS Claim(FILE_OBJECT& file, const void* input, ULONG size)
{
    Port* port = size == sizeof(Address) ? FindPort(*static_cast<const Address*>(input)) : nullptr;
    if (!port || file.FsContext)
        return STATUS_INVALID_PARAMETER;
    if (port->claimed)
        return STATUS_SHARING_VIOLATION;
    port->claimed = true;
    file.FsContext = port;
    return STATUS_SUCCESS;
}

NTSTATUS Steer(Port& port, ULONG code, const void* input, ULONG size)
{
    if (code == kBreakHandles)
        BreakHandles(port);
    else if (code == kComplete && size >= sizeof(Completion))
    {
        const auto* completion = static_cast<const Completion*>(input);
        return Complete(port, *completion, completion + 1, size - ULONG{sizeof(Completion)});
    }
    else if (code == kBufferStatus && size == kStatusSize)
    {
        RtlCopyMemory(port.bufferedStatus, input, kStatusSize);
        port.hasBufferedStatus = true;
    }
    else
        return STATUS_INVALID_PARAMETER;
    return STATUS_SUCCESS;
}

NTSTATUS DispatchSteering(IRP* irp)
{
    const IO_STACK_LOCATION& request = *IoGetCurrentIrpStackLocation(irp);
    auto* port = static_cast<Port*>(request.FileObject->FsContext);
    if (request.MajorFunction == IRP_MJ_CLOSE && port)
    {
        port->claimed = false;
        return SetPlugged(*port, false, irp);
    }
    if (request.MajorFunction == IRP_MJ_CREATE || request.MajorFunction == IRP_MJ_CLOSE)
        return Finish(irp, STATUS_SUCCESS);
    if (request.MajorFunction != IRP_MJ_DEVICE_CONTROL)
        return Finish(irp, STATUS_INVALID_DEVICE_REQUEST);

    const auto& control = request.Parameters.DeviceIoControl;
    const void* input = irp->AssociatedIrp.SystemBuffer;
    if (control.IoControlCode == kClaim)
        return Finish(irp, Claim(*request.FileObject, input, control.InputBufferLength));
    if (!port)
        return Finish(irp, STATUS_INVALID_DEVICE_STATE);
    if (control.IoControlCode == kPlug || control.IoControlCode == kUnplug)
        return SetPlugged(*port, control.IoControlCode == kPlug, irp);
    if (control.IoControlCode == kFetch)
        return Fetch(*port, irp);
    return Finish(irp, Steer(*port, control.IoControlCode, input, control.InputBufferLength));
}

NTSTATUS NTAPI DispatchIo(DEVICE_OBJECT* device, IRP* irp)
{
    const DeviceExtension& extension = ExtensionOf(device);
    if (extension.role == Role::Bus)
        return Finish(irp, STATUS_INVALID_DEVICE_REQUEST);
    return extension.role == Role::Steering ? DispatchSteering(irp)
                                            : DispatchClient(*extension.port, extension.pipe, irp);
}

NTSTATUS NTAPI DispatchPnp(DEVICE_OBJECT* device, IRP* irp)
{
    const DeviceExtension& extension = ExtensionOf(device);
    return extension.role == Role::Bus ? DispatchBusPnp(irp) : DispatchSensorPnp(*extension.port, irp);
}

NTSTATUS NTAPI AddDevice(DRIVER_OBJECT* driver, DEVICE_OBJECT* root)
{
    DEVICE_OBJECT* steering;
    NTSTATUS status = CreateBus(driver, root);
    if (NT_SUCCESS(status))
        status = CreateDevice(driver, kSteeringName, {Role::Steering, nullptr, Pipe::Whole}, steering);
    if (!NT_SUCCESS(status))
        return status;
    UNICODE_STRING name, link;
    RtlInitUnicodeString(&name, kSteeringName);
    RtlInitUnicodeString(&link, kSteeringLink);
    return IoCreateSymbolicLink(&link, &name);
}

} // namespace

extern "C" NTSTATUS NTAPI DriverEntry(DRIVER_OBJECT* driver, UNICODE_STRING*)
{
    constexpr UCHAR kIoFunctions[] = {IRP_MJ_CREATE, IRP_MJ_CLOSE, IRP_MJ_READ, IRP_MJ_WRITE, IRP_MJ_DEVICE_CONTROL};
    for (const UCHAR function : kIoFunctions)
        driver->MajorFunction[function] = DispatchIo;
    driver->MajorFunction[IRP_MJ_PNP] = DispatchPnp;
    driver->DriverExtension->AddDevice = AddDevice;
    return STATUS_SUCCESS;
}

} // namespace omvi::usbbus
