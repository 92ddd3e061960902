#pragma once

namespace omvi::dnssd
{

/// Wine cannot send an ARP request. This points the program's import of SendARP at one that answers from the script.
void AnswerArpRequests();

} // namespace omvi::dnssd
