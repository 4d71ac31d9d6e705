#include "bench/signed_save.h"

#include "platform/sdk/velmor_sign_table.h"
#include "plugin/entry/exports.h"

#include <stdexcept>

namespace bench {

SignedSaveBench::SignedSaveBench() : PlacingDriver(Profile(), m_folder.path())
{
    StartLinkedPlugin(PlugInMain);
}

HostDoc SignedSaveBench::OpenAndPlace(const test::Path& file, int count)
{
    const HostDoc doc = m_window->Open(file);
    ChooseSignature();
    for (int page = 0; page < count; ++page)
        m_window->ClickPage({page, 300, 650});
    UseHandTool();
    if (SignAnnots().size() != static_cast<size_t>(count))
        throw std::runtime_error("the signatures were not placed");
    m_requestsBefore = m_sandbox.Requests().size();
    return doc;
}

bool SignedSaveBench::SaveSigned(HostDoc doc, const test::Path& target)
{
    // As the editor saves a document with placements into a file of the user's choice, though
    // without opening the signed file afterwards, which is the editor's work and not the save's.
    const HostHft table = HostHftFind(kVelmorSignTableName, kVelmorSignTableVersion);
    if (!table || !VelmorSignExtRegisterHandler(table, doc))
        return false;
    VelmorSignExtSetSaveFlag(table, nullptr, 0);
    const bool saved = VelmorSignExtDoSave(table, target.c_str(), 1) != 0;

    // The sandbox journals, for every request, how long it took from the request's arrival to its
    // reply; the client sits waiting all that while. The save's requests are those since the
    // placing, and asking for them is no part of the save either. What the sandbox's HTTP layer
    // spends reading and writing stays in the measurement, and so does the client's own part of
    // each exchange.
    const double asked = Now();
    double waited = 0;
    const std::vector<test::SandboxRequest> requests = m_sandbox.Requests();
    for (size_t i = m_requestsBefore; i < requests.size(); ++i)
        waited += requests[i].seconds;
    Stopwatch::Exclude(waited + (Now() - asked));
    return saved;
}

} // namespace bench
