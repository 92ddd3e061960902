// The Plug and Play side: a bus whose children are the plugged sensors.

#include "Simulators/UsbSensors/Bus/Bus.h"

#include "Simulators/UsbSensors/Bus/Relay.h"

namespace omvi::usbbus
{
namespace
{

struct ProductInfo
{
    const WCHAR* name;
    const WCHAR* deviceId;
    GUID interfaceClass;
    bool hasNamedPipes;
};

constexpr ProductInfo kProducts[kProductCount] = {
    {L"Ombrik",
     L"USB\\VID_0E94&PID_000B",
     {0x03515642, 0x4802, 0x467D, {0x8A, 0x6B, 0xF0, 0x31, 0x00, 0x33, 0x0F, 0x31}},
     true},
    {L"Quellar",
     L"USB\\VID_0E94&PID_000C",
     {0x016303A8, 0xC461, 0x4ECB, {0xBF, 0x8E, 0x24, 0x70, 0x3E, 0xC0, 0xD0, 0x6F}},
     false},
};

constexpr Pipe kNamedPipes[] = {Pipe::BulkIn, Pipe::Interrupt, Pipe::BulkOut};

Port g_ports[kProductCount * kPortCount];
DEVICE_OBJECT* g_root;
DEVICE_OBJECT* g_lowerDevice;

/// An object name or id, put together without a C library.
class Name
{
public:
    Name& operator<<(const WCHAR* text)
    {
        while (*text)
            m_text[m_length++] = *text++;
        return *this;
    }

    Name& operator<<(uint32_t digit)
    {
        m_text[m_length++] = static_cast<WCHAR>(L'0' + digit);
        return *this;
    }

    const WCHAR* Text() const { return m_text; }

    UNICODE_STRING Counted() const
    {
        UNICODE_STRING counted;
        RtlInitUnicodeString(&counted, m_text);
        return counted;
    }

    /// A copy for the system to free. It ends in two NULs, so that it also serves as a list of one.
    ULONG_PTR Allocate() const
    {
        void* copy = ExAllocatePool(PagedPool, sizeof m_text);
        if (copy)
            RtlCopyMemory(copy, m_text, sizeof m_text);
        return reinterpret_cast<ULONG_PTR>(copy);
    }

private:
    WCHAR m_text[64] = {};
    size_t m_length = 0;
};

const ProductInfo& ProductOf(const Port& port)
{
    return kProducts[static_cast<uint32_t>(port.address.product)];
}

Name DeviceName(const Port& port)
{
    return Name{} << L"\\Device\\Simulated" << ProductOf(port).name << port.address.port;
}

Name PipeDirectory(const Port& port)
{
    return Name{} << L"\\Device\\SIMULATED" << ProductOf(port).name << port.address.port;
}

/// Wine opens no name below a device, so the pipes are devices in a directory that takes the sensor's place. Its
/// name differs from the sensor's only in case, and of two such names Wine finds the newer. Pointing the interface's
/// link at it instead can only be done after the arrival has gone out, which is too late for a quick client.
NTSTATUS CreatePipes(DRIVER_OBJECT* driver, Port& port)
{
    const Name directory = PipeDirectory(port);
    UNICODE_STRING name = directory.Counted();
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &name, OBJ_KERNEL_HANDLE, nullptr, nullptr);
    HANDLE keptOpen;
    NTSTATUS status = ZwCreateDirectoryObject(&keptOpen, DIRECTORY_ALL_ACCESS, &attributes);
    for (const Pipe pipe : kNamedPipes)
    {
        const Name pipeName = PipeDirectory(port) << L"\\PIPE_0x0" << static_cast<uint32_t>(pipe);
        DEVICE_OBJECT* device;
        if (NT_SUCCESS(status))
            status = CreateDevice(driver, pipeName.Text(), {Role::Sensor, &port, pipe}, device);
    }
    return status;
}

NTSTATUS CreatePort(DRIVER_OBJECT* driver, const Address& address)
{
    Port& port = *FindPort(address);
    port.address = address;
    InitializeListHead(&port.transfers);
    InitializeListHead(&port.fetches);
    const NTSTATUS status =
        CreateDevice(driver, DeviceName(port).Text(), {Role::Sensor, &port, Pipe::Whole}, port.device);
    return NT_SUCCESS(status) && ProductOf(port).hasNamedPipes ? CreatePipes(driver, port) : status;
}

NTSTATUS Announce(Port& port)
{
    if (!port.interfaceLink.Buffer)
    {
        const NTSTATUS status =
            IoRegisterDeviceInterface(port.device, &ProductOf(port).interfaceClass, nullptr, &port.interfaceLink);
        if (!NT_SUCCESS(status))
            return status;
    }
    return IoSetDeviceInterfaceState(&port.interfaceLink, TRUE);
}

NTSTATUS EndPlugging(Port& port, NTSTATUS status)
{
    IRP* const plugging = port.plugging;
    port.plugging = nullptr;
    return plugging ? Finish(plugging, status) : status;
}

NTSTATUS AnswerId(const Port& port, IRP* irp)
{
    Name id;
    switch (IoGetCurrentIrpStackLocation(irp)->Parameters.QueryId.IdType)
    {
    case BusQueryDeviceID:
    case BusQueryHardwareIDs:
    case BusQueryCompatibleIDs:
        id << ProductOf(port).deviceId;
        break;
    case BusQueryInstanceID:
        id << L"000" << port.address.port;
        break;
    default:
        return Finish(irp, irp->IoStatus.Status);
    }
    const ULONG_PTR copy = id.Allocate();
    return Finish(irp, copy ? STATUS_SUCCESS : STATUS_NO_MEMORY, copy);
}

NTSTATUS ListSensors(IRP* irp)
{
    auto* relations = static_cast<DEVICE_RELATIONS*>(
        ExAllocatePool(PagedPool, sizeof(DEVICE_RELATIONS) + RTL_NUMBER_OF(g_ports) * sizeof(DEVICE_OBJECT*)));
    if (!relations)
        return Finish(irp, STATUS_NO_MEMORY);
    DEVICE_OBJECT** const children = relations->Objects;
    relations->Count = 0;
    for (const Port& port : g_ports)
    {
        if (!port.plugged)
            continue;
        ObReferenceObject(port.device);
        children[relations->Count++] = port.device;
    }
    return Finish(irp, STATUS_SUCCESS, reinterpret_cast<ULONG_PTR>(relations));
}

} // namespace

NTSTATUS CreateDevice(DRIVER_OBJECT* driver, const WCHAR* name, const DeviceExtension& extension,
                      DEVICE_OBJECT*& device)
{
    UNICODE_STRING counted;
    RtlInitUnicodeString(&counted, name);
    const NTSTATUS status =
        IoCreateDevice(driver, sizeof extension, name ? &counted : nullptr, FILE_DEVICE_UNKNOWN, 0, FALSE, &device);
    if (NT_SUCCESS(status))
    {
        ExtensionOf(device) = extension;
        device->Flags = (device->Flags | DO_BUFFERED_IO) & ~ULONG{DO_DEVICE_INITIALIZING};
    }
    return status;
}

NTSTATUS CreateBus(DRIVER_OBJECT* driver, DEVICE_OBJECT* root)
{
    DEVICE_OBJECT* bus;
    NTSTATUS status = CreateDevice(driver, nullptr, {Role::Bus, nullptr, Pipe::Whole}, bus);
    for (uint32_t i = 0; NT_SUCCESS(status) && i < RTL_NUMBER_OF(g_ports); ++i)
        status = CreatePort(driver, {static_cast<Product>(i / kPortCount), i % kPortCount + 1});
    if (NT_SUCCESS(status))
    {
        g_root = root;
        g_lowerDevice = IoAttachDeviceToDeviceStack(bus, root);
    }
    return status;
}

Port* FindPort(const Address& address)
{
    const auto product = static_cast<uint32_t>(address.product);
    if (product >= kProductCount || address.port < 1 || address.port > kPortCount)
        return nullptr;
    return &g_ports[product * kPortCount + address.port - 1];
}

NTSTATUS SetPlugged(Port& port, bool plugged, IRP* irp)
{
    if (port.plugged == plugged)
        return Finish(irp, STATUS_SUCCESS);
    IoMarkIrpPending(irp);
    port.plugging = irp;
    port.plugged = plugged;
    BreakHandles(port);
    IoInvalidateDeviceRelations(g_root, BusRelations);
    return STATUS_PENDING;
}

NTSTATUS DispatchBusPnp(IRP* irp)
{
    const IO_STACK_LOCATION& request = *IoGetCurrentIrpStackLocation(irp);
    if (request.MinorFunction == IRP_MN_QUERY_DEVICE_RELATIONS &&
        request.Parameters.QueryDeviceRelations.Type == BusRelations)
        return ListSensors(irp);
    IoSkipCurrentIrpStackLocation(irp);
    return IoCallDriver(g_lowerDevice, irp);
}

NTSTATUS DispatchSensorPnp(Port& port, IRP* irp)
{
    const IO_STACK_LOCATION& request = *IoGetCurrentIrpStackLocation(irp);
    switch (request.MinorFunction)
    {
    case IRP_MN_QUERY_ID:
        return AnswerId(port, irp);
    case IRP_MN_QUERY_CAPABILITIES:
        request.Parameters.DeviceCapabilities.Capabilities->RawDeviceOK = TRUE;
        request.Parameters.DeviceCapabilities.Capabilities->UniqueID = TRUE;
        return Finish(irp, STATUS_SUCCESS);
    case IRP_MN_START_DEVICE:
        return Finish(irp, EndPlugging(port, Announce(port)));
    case IRP_MN_SURPRISE_REMOVAL:
        return Finish(irp, STATUS_SUCCESS);
    case IRP_MN_REMOVE_DEVICE:
        return Finish(irp, EndPlugging(port, IoSetDeviceInterfaceState(&port.interfaceLink, FALSE)));
    default:
        return Finish(irp, irp->IoStatus.Status, irp->IoStatus.Information);
    }
}

} // namespace omvi::usbbus
