// The service's web pages: the envelope list, the sending session and the landing pages.

#include "sandbox/base/files.h"
#include "sandbox/routes/html.h"
#include "sandbox/routes/routes.h"

#include <algorithm>
#include <ranges>

namespace sandbox {
namespace {

// One page that ShowLandingPage can show. The key is compared with the landingpage parameter of
// the request; the title and purpose go into the page as they stand. The views point at string
// literals, so the table needs no storage of its own.
struct LandingPage {
    std::string_view key;
    std::string_view title;
    std::string_view purpose;
};

constexpr LandingPage kLandingPages[] = {
    {"online_form", "Create an online form",
     "An online form is a document that anyone with its link can sign."},
    {"bulk", "Send in bulk", "Sending in bulk gives each person on a list their own copy to sign."},
    {"setting", "E-sign branding",
     "Branding puts your logo and colours on the pages that signers see."},
};

// Gives the line that heads the signed-in pages. The grant names the user, while the company is
// looked up in the service's state, so a page shows the plan as it is now.
Html WhoIsSignedIn(Service& service, const Grant& grant)
{
    const Company& company = CompanyOf(service, grant);
    return Html(R"(<p class="note">{} &middot; company {} &middot; {}</p>)", grant.email,
                company.id, company.plan);
}

Reply ShowHome(Service&, Call&)
{
    return Page("Welcome",
                Html(R"(<p class="note">This sandbox stands in for the e-signature service.</p>
<p>It runs on your own machine, and its signatures come from an authority that was made here.
Open its pages from the editor, or <a href="/cloud/signup">create an account</a>.</p>)"));
}

Reply ShowLandingPage(Service& service, Call& call)
{
    const Grant grant = Authorize(service, call, TokenKind::Access, call.Query("access_token"));
    // Each entry's key is compared in full with the parameter: "bulk" gives the second entry, and
    // a value that equals no key gives the end of the table. That end must be ruled out before the
    // pointer is used.
    const auto* page =
        std::ranges::find(kLandingPages, call.Query("landingpage"), &LandingPage::key);
    if (page == std::end(kLandingPages))
        throw Refusal("There is no such page.", http::kNotFound);
    return Page(
        page->title,
        Html("{}<p>{}</p><p>You are signed in. The sandbox takes this workflow no further.</p>",
             WhoIsSignedIn(service, grant), page->purpose));
}

// The token is passed in because the link has to carry it: DownloadDocument authorizes each
// request from its own accessToken parameter.
Html EnvelopeRow(const State& state, const Envelope& envelope, const std::string& token)
{
    // Without a file on disk the name stays plain text, as DownloadDocument would answer such a
    // link with a 404.
    const Html name = std::filesystem::exists(state.DocumentPath(envelope))
                          ? Html(R"(<a href="/document?id={}&amp;accessToken={}">{}</a>)",
                                 envelope.id, token, envelope.name)
                          : Html("{}", envelope.name);
    return Html("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n", name,
                envelope.id, envelope.status, envelope.recipient, envelope.created);
}

Reply ShowEnvelopes(Service& service, Call& call)
{
    const std::string token = call.Query("accessToken");
    const Grant grant = Authorize(service, call, TokenKind::Access, token);
    Html rows;
    // Envelopes are walked from the back of the list, so the one added last comes first in the
    // table.
    for (const Envelope& envelope : service.state.envelopes | std::views::reverse) {
        // The list holds the envelopes of all accounts, so each must be matched with the grant
        // before it is shown.
        if (envelope.BelongsTo(grant))
            rows += EnvelopeRow(service.state, envelope, token);
    }

    Html content = WhoIsSignedIn(service, grant);
    // No row may have been added, either because there are no envelopes or because none belongs to
    // this grant. A sentence then takes the place of a table with nothing but headings.
    content += rows.Markup().empty() ? Html("<p>You have not signed or sent a document yet.</p>")
                                     : Html(R"(<table>
<tr><th>Document</th><th>Envelope</th><th>Status</th><th>Sent to</th><th>Created</th></tr>
{}</table>)",
                                            rows);
    return Page("Agreement status", content);
}

Reply DownloadDocument(Service& service, Call& call)
{
    const Grant grant = Authorize(service, call, TokenKind::Access, call.Query("accessToken"));
    const Envelope* envelope = service.state.FindEnvelope(call.Query("id"), grant);
    // An id that finds nothing under this grant and an envelope whose file is gone get the same
    // answer. The null test must come first, as the path is worked out from the envelope.
    if (!envelope || !std::filesystem::exists(service.state.DocumentPath(*envelope)))
        throw Refusal("There is no such document.", http::kNotFound);
    return {ReadFile(service.state.DocumentPath(*envelope)), "application/pdf"};
}

// Chooses by status: a draft gets the form, and any other status gets the notice with its
// recipient. The hidden field hands the session on, so that the POST can be authorized like the
// GET before it.
Html SendingForm(const Envelope& envelope, const std::string& session)
{
    if (envelope.status != status::kDraft)
        return Html("<p><b>{}</b> is recorded as sent to {}. The sandbox sends no mail.</p>",
                    envelope.name, envelope.recipient);
    return Html(R"(<p><b>{}</b> has been uploaded. Who should sign it?</p>
<form method="post" action="/sending">
<input type="hidden" name="session" value="{}">
<label>Recipient's e-mail address<input type="email" name="email" required autofocus></label>
<button class="accent">Send</button>
</form>)",
                envelope.name, session);
}

// Serves both the GET that shows the form and the POST that submits it. The HTTP library puts the
// fields of a submitted form among the query parameters, so the session is read in the same way
// for both.
Reply RunSendingSession(Service& service, Call& call)
{
    const std::string session = call.Query("session");
    const Grant grant = Authorize(service, call, TokenKind::SendingSession, session);
    // Points at the stored envelope and not at a copy, so the changes below are changes to the
    // state.
    Envelope* envelope = service.state.FindEnvelope(grant.envelopeId, grant);
    if (!envelope)
        throw Refusal("The envelope no longer exists.", http::kNotFound);

    // A form that is submitted again finds the envelope no longer a draft. It then changes nothing
    // and shows the first recipient.
    if (call.method == "POST" && envelope->status == status::kDraft) {
        // The address is read before the status changes, so that an exception from reading it
        // leaves the envelope a draft.
        envelope->recipient = EmailField(call);
        envelope->status = status::kShared;
    }
    call.Note(*envelope);
    // Built after the change, so the reply to a successful POST already shows the notice in place
    // of the form.
    return Page("Request signatures",
                Html("{}{}", WhoIsSignedIn(service, grant), SendingForm(*envelope, session)));
}

} // namespace

Routes ServicePageRoutes()
{
    return {
        {"GET", "/", Dialect::Page, ShowHome},
        {"GET", "/landingpage", Dialect::Page, ShowLandingPage},
        {"GET", "/documentsList", Dialect::Page, ShowEnvelopes},
        {"GET", "/document", Dialect::Page, DownloadDocument},
        {"GET", "/sending", Dialect::Page, RunSendingSession},
        {"POST", "/sending", Dialect::Page, RunSendingSession},
    };
}

} // namespace sandbox
