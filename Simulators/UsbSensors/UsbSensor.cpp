#include "Simulators/UsbSensors/UsbSensor.h"

#include "Platform/ByteReader.h"
#include "Platform/ByteWriter.h"

namespace omvi::usbsim
{

using namespace std::chrono_literals;
using usbbus::Operation;
using usbbus::Pipe;

namespace
{

constexpr size_t kRequestSize = 12;
constexpr auto kWaitLimit = 20s;
constexpr auto kTimeOffTheBus = 100ms;

Pipe PipeFor(Operation operation)
{
    if (operation == Operation::StatusWait)
        return Pipe::Interrupt;
    return operation == Operation::Read ? Pipe::BulkIn : Pipe::BulkOut;
}

} // namespace

std::ostream& operator<<(std::ostream& stream, const Request& request)
{
    return stream << '{' << request.request << ", " << request.value << ", " << request.length << '}';
}

Bytes Status::Encode() const
{
    ByteWriter writer;
    writer.WriteArray<uint8_t>(std::array{mode, state, error});
    writer.WriteZeros(5);
    writer.Write<uint32_t>(serial);
    writer.WriteZeros(4);
    return writer.Take();
}

void UsbSensor::Plug()
{
    const auto lock = Lock();
    if (std::exchange(m_plugged, true))
        return;
    ForgetTransfers();
    PowerUp();
    m_thread = std::thread{[this] { Serve(); }};
    m_port.Plug();
}

void UsbSensor::Unplug()
{
    {
        const auto lock = Lock();
        if (!std::exchange(m_plugged, false))
            return;
        m_port.Unplug();
        m_port.Wake();
    }
    m_thread.join();
}

std::vector<Request> UsbSensor::TakeRequests()
{
    const auto lock = Lock();
    return std::exchange(m_requests, {});
}

std::vector<ControlCall> UsbSensor::TakeControlCalls()
{
    const auto lock = Lock();
    return std::exchange(m_controlCalls, {});
}

void UsbSensor::Inject(uint32_t request, uint32_t value, Fault fault, int times, int skip)
{
    const auto lock = Lock();
    m_injections.push_back({request, value, fault, times, skip});
}

void UsbSensor::InjectIntoNextAnswer(Fault fault)
{
    const auto lock = Lock();
    m_answerFault = fault;
}

void UsbSensor::Report(const Status& status)
{
    const auto lock = Lock();
    m_statuses.push_back(status);
    DeliverStatuses();
}

void UsbSensor::BufferStatus(const Status& status)
{
    m_port.BufferStatus(status.Encode());
}

void UsbSensor::WaitForPendingRead()
{
    WaitUntil("a read", [&] { return !m_reads.empty(); });
}

void UsbSensor::WaitForPendingStatusWait()
{
    WaitUntil("a status wait", [&] { return !m_statusWaits.empty(); });
}

void UsbSensor::WaitUntil(const char* what, const std::function<bool()>& condition)
{
    auto lock = Lock();
    if (!m_changed.wait_for(lock, kWaitLimit, condition))
        throw std::runtime_error{std::string{"the simulated sensor waited in vain for "} + what};
}

void UsbSensor::Answer(Bytes block, Action whenRead)
{
    const std::optional<Fault> fault = std::exchange(m_answerFault, std::nullopt);
    if (fault == Fault::NoAnswer)
        return;
    if (fault == Fault::ShortAnswer)
        block.pop_back();
    m_answers.push_back({std::move(block), 0, fault == Fault::FailAnswer, std::move(whenRead)});
    DeliverAnswers();
}

void UsbSensor::DropAnswers()
{
    m_answers.clear();
}

void UsbSensor::ReportIfAwaited(const Status& status)
{
    if (!m_statuses.empty())
        return;
    Report(status);
    m_statuses.clear();
}

void UsbSensor::Expect(size_t size, std::function<void(Bytes)> whenReceived)
{
    m_data.clear();
    m_expectedSize = size;
    m_whenReceived = std::move(whenReceived);
}

void UsbSensor::After(std::chrono::milliseconds delay, Action action)
{
    m_actions.emplace(Clock::now() + delay, std::move(action));
    m_port.Wake();
}

void UsbSensor::Restart(bool reenumerate)
{
    After(0ms, [this, reenumerate] {
        ForgetTransfers();
        if (!reenumerate)
            return m_port.BreakHandles();
        m_port.Unplug();
        After(kTimeOffTheBus, [this] { m_port.Plug(); });
    });
}

void UsbSensor::Serve()
{
    for (auto lock = Lock(); m_plugged; m_changed.notify_all())
    {
        const DWORD idleTime = RunDueActions();
        lock.unlock();
        const auto fetched = m_port.Fetch(idleTime);
        lock.lock();
        if (fetched && m_plugged)
            Accept(fetched->transfer, fetched->input);
    }
}

/// Gives the milliseconds until the next one is due.
DWORD UsbSensor::RunDueActions()
{
    while (!m_actions.empty())
    {
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(m_actions.begin()->first - Clock::now());
        if (remaining > 0ms)
            return static_cast<DWORD>(remaining.count());
        m_actions.extract(m_actions.begin()).mapped()();
    }
    return INFINITE;
}

void UsbSensor::Accept(const usbbus::Transfer& transfer, ByteView input)
{
    if (transfer.operation == Operation::Control)
    {
        m_controlCalls.push_back({transfer.pipe, transfer.controlCode, ToBytes(input)});
        m_port.Complete(transfer.id);
    }
    else if (transfer.pipe != Pipe::Whole && transfer.pipe != PipeFor(transfer.operation))
        m_port.Fail(transfer.id);
    else if (transfer.operation == Operation::Write)
        Receive(input) ? m_port.Complete(transfer.id) : m_port.Fail(transfer.id);
    else if (transfer.operation == Operation::Read)
    {
        m_reads.push_back(transfer);
        DeliverAnswers();
    }
    else
    {
        m_statusWaits.push_back(transfer.id);
        DeliverStatuses();
    }
}

bool UsbSensor::Receive(ByteView bytes)
{
    if (m_data.size() < m_expectedSize)
    {
        if (bytes.size() > m_expectedSize - m_data.size())
            return false;
        m_data.insert(m_data.end(), bytes.begin(), bytes.end());
        if (m_data.size() == m_expectedSize)
        {
            m_expectedSize = 0;
            std::exchange(m_whenReceived, {})(std::exchange(m_data, {}));
        }
        return true;
    }

    if (bytes.size() != kRequestSize)
        return false;
    ByteReader reader{bytes};
    const Request request{reader.Read<uint32_t>(), reader.Read<uint32_t>(), reader.Read<uint32_t>()};
    m_requests.push_back(request);
    const std::optional<Fault> fault = TakeFault(request);
    if (fault == Fault::RefuseRequest)
        return false;
    if (fault)
        m_answerFault = fault;
    OnRequest(request);
    return true;
}

std::optional<Fault> UsbSensor::TakeFault(const Request& request)
{
    for (Injection& injection : m_injections)
    {
        if (injection.request != request.request || injection.value != request.value || injection.times == 0)
            continue;
        if (injection.skip-- > 0)
            continue;
        --injection.times;
        return injection.fault;
    }
    return std::nullopt;
}

void UsbSensor::DeliverAnswers()
{
    while (!m_reads.empty() && !m_answers.empty())
    {
        const usbbus::Transfer read = m_reads.front();
        m_reads.pop_front();
        Block& block = m_answers.front();
        const ByteView rest = ByteView{block.bytes}.subspan(block.position);
        const ByteView piece = rest.first(block.fails ? rest.size() : std::min<size_t>(rest.size(), read.outputSize));
        if (!(block.fails ? m_port.Fail(read.id) : m_port.Complete(read.id, piece)))
            continue;
        block.position += piece.size();
        if (block.position < block.bytes.size())
            continue;
        const Action whenRead = std::move(block.whenRead);
        m_answers.pop_front();
        if (whenRead)
            whenRead();
    }
}

void UsbSensor::DeliverStatuses()
{
    if (m_statuses.empty())
        return;
    bool delivered = false;
    for (const uint32_t wait : std::exchange(m_statusWaits, {}))
        delivered |= m_port.Complete(wait, m_statuses.front().Encode());
    if (delivered)
        m_statuses.pop_front();
}

void UsbSensor::ForgetTransfers()
{
    m_reads.clear();
    m_statusWaits.clear();
    m_answers.clear();
    m_statuses.clear();
    m_actions.clear();
    Expect(0, {});
}

} // namespace omvi::usbsim
