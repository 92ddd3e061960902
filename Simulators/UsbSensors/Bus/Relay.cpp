// Holds the clients' transfers, shows them to the simulator and ends them as it says.

#include "Simulators/UsbSensors/Bus/Relay.h"

namespace omvi::usbbus
{
namespace
{

/// Kept in the space that a request has for its driver.
struct [[gnu::may_alias]] Ticket
{
    uint32_t id;
    Pipe pipe;
    bool fetched;
};
static_assert(sizeof(Ticket) <= sizeof(IRP::Tail.Overlay.DriverContext));

Ticket& TicketOf(IRP* irp)
{
    return *reinterpret_cast<Ticket*>(irp->Tail.Overlay.DriverContext);
}

template <class Predicate>
IRP* FindIn(LIST_ENTRY& queue, Predicate matches)
{
    for (LIST_ENTRY* entry = queue.Flink; entry != &queue; entry = entry->Flink)
    {
        IRP* irp = CONTAINING_RECORD(entry, IRP, Tail.Overlay.ListEntry);
        if (matches(irp))
            return irp;
    }
    return nullptr;
}

IRP* FirstIn(LIST_ENTRY& queue)
{
    return FindIn(queue, [](IRP*) { return true; });
}

void Dequeue(IRP* irp, NTSTATUS status, ULONG_PTR information = 0)
{
    (void)IoSetCancelRoutine(irp, nullptr);
    RemoveEntryList(&irp->Tail.Overlay.ListEntry);
    Finish(irp, status, information);
}

void NTAPI OnCancel(DEVICE_OBJECT*, IRP* irp)
{
    IoReleaseCancelSpinLock(irp->CancelIrql);
    Dequeue(irp, STATUS_CANCELLED);
}

void Enqueue(LIST_ENTRY& queue, IRP* irp)
{
    IoMarkIrpPending(irp);
    InsertTailList(&queue, &irp->Tail.Overlay.ListEntry);
    (void)IoSetCancelRoutine(irp, OnCancel);
}

Transfer Describe(IRP* irp)
{
    const IO_STACK_LOCATION& request = *IoGetCurrentIrpStackLocation(irp);
    const Ticket& ticket = TicketOf(irp);
    if (request.MajorFunction == IRP_MJ_READ)
        return {ticket.id, Operation::Read, ticket.pipe, 0, request.Parameters.Read.Length};
    if (request.MajorFunction == IRP_MJ_WRITE)
        return {ticket.id, Operation::Write, ticket.pipe, 0, 0};
    const auto& control = request.Parameters.DeviceIoControl;
    return {ticket.id, control.IoControlCode == kStatusWaitCode ? Operation::StatusWait : Operation::Control,
            ticket.pipe, control.IoControlCode, control.OutputBufferLength};
}

ULONG InputSize(IRP* irp)
{
    const IO_STACK_LOCATION& request = *IoGetCurrentIrpStackLocation(irp);
    if (request.MajorFunction == IRP_MJ_READ)
        return 0;
    return request.MajorFunction == IRP_MJ_WRITE ? request.Parameters.Write.Length
                                                 : request.Parameters.DeviceIoControl.InputBufferLength;
}

void* OutputOf(IRP* irp)
{
    return irp->MdlAddress ? MmGetSystemAddressForMdlSafe(irp->MdlAddress, NormalPagePriority)
                           : irp->AssociatedIrp.SystemBuffer;
}

void HandOverNext(Port& port)
{
    IRP* fetch = FirstIn(port.fetches);
    IRP* transfer = FindIn(port.transfers, [](IRP* irp) { return !TicketOf(irp).fetched; });
    if (!fetch || !transfer)
        return;
    auto* description = static_cast<Transfer*>(fetch->AssociatedIrp.SystemBuffer);
    *description = Describe(transfer);
    RtlCopyMemory(description + 1, transfer->AssociatedIrp.SystemBuffer, InputSize(transfer));
    TicketOf(transfer).fetched = true;
    Dequeue(fetch, STATUS_SUCCESS, sizeof(Transfer) + InputSize(transfer));
}

NTSTATUS StartTransfer(Port& port, Pipe pipe, IRP* irp)
{
    if (InputSize(irp) > kMaxInputSize)
        return Finish(irp, STATUS_INVALID_BUFFER_SIZE);
    TicketOf(irp) = {++port.lastTransferId, pipe, false};
    const Transfer transfer = Describe(irp);
    if (transfer.operation == Operation::StatusWait && transfer.outputSize == kStatusSize && port.hasBufferedStatus)
    {
        port.hasBufferedStatus = false;
        RtlCopyMemory(OutputOf(irp), port.bufferedStatus, kStatusSize);
        return Finish(irp, STATUS_SUCCESS, kStatusSize);
    }
    Enqueue(port.transfers, irp);
    HandOverNext(port);
    return STATUS_PENDING;
}

} // namespace

NTSTATUS DispatchClient(Port& port, Pipe pipe, IRP* irp)
{
    const IO_STACK_LOCATION& request = *IoGetCurrentIrpStackLocation(irp);
    void* const connection = reinterpret_cast<void*>(port.connection);
    if (request.MajorFunction == IRP_MJ_CLOSE)
        return Finish(irp, STATUS_SUCCESS);
    if (request.MajorFunction == IRP_MJ_CREATE)
    {
        request.FileObject->FsContext = connection;
        return Finish(irp, port.plugged ? STATUS_SUCCESS : STATUS_NO_SUCH_DEVICE);
    }
    if (request.FileObject->FsContext != connection)
        return Finish(irp, STATUS_DEVICE_NOT_CONNECTED);
    return StartTransfer(port, pipe, irp);
}

NTSTATUS Fetch(Port& port, IRP* irp)
{
    const auto& control = IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl;
    if (control.OutputBufferLength < sizeof(Transfer) + kMaxInputSize)
        return Finish(irp, STATUS_BUFFER_TOO_SMALL);
    Enqueue(port.fetches, irp);
    HandOverNext(port);
    return STATUS_PENDING;
}

NTSTATUS Complete(Port& port, const Completion& completion, const void* output, ULONG outputSize)
{
    IRP* irp = FindIn(port.transfers, [&](IRP* candidate) { return TicketOf(candidate).id == completion.id; });
    if (!irp)
        return STATUS_NOT_FOUND;
    const Transfer transfer = Describe(irp);
    if (outputSize > transfer.outputSize)
        return STATUS_INVALID_BUFFER_SIZE;
    if (completion.failed)
    {
        Dequeue(irp, STATUS_IO_DEVICE_ERROR);
        return STATUS_SUCCESS;
    }
    RtlCopyMemory(OutputOf(irp), output, outputSize);
    Dequeue(irp, STATUS_SUCCESS, transfer.operation == Operation::Write ? InputSize(irp) : outputSize);
    return STATUS_SUCCESS;
}

void BreakHandles(Port& port)
{
    ++port.connection;
    port.hasBufferedStatus = false;
    while (IRP* irp = FirstIn(port.transfers))
        Dequeue(irp, STATUS_DEVICE_NOT_CONNECTED);
}

} // namespace omvi::usbbus
