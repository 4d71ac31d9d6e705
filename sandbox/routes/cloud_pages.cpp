// The cloud account's web pages: choosing a signature image, and signing up.

#include "sandbox/base/encoding.h"
#include "sandbox/base/files.h"
#include "sandbox/routes/html.h"
#include "sandbox/routes/routes.h"

namespace sandbox {
namespace {

// Talks to the editor through the loopback bridge that the address's fragment names.
constexpr char kSignatureScript[] = R"(<script>
const bridge = new URLSearchParams(location.hash.slice(1)).get("bridge") ?? "";
const say = text => { document.getElementById("status").textContent = text; };
const lost = () => say("The editor is not listening. Open this page from the editor again.");

async function send(name, argument = "") {
  if (!/^http:\/\/127\.0\.0\.1:\d+\//.test(bridge)) throw new Error("no bridge");
  const body = JSON.stringify({channel: "TandemPDF", name, argument});
  const reply = await fetch(bridge, {method: "POST", body});
  if (!reply.ok) throw new Error(reply.statusText);
  return reply.text();
}

function applyTheme(json) {
  for (const [name, colour] of Object.entries(JSON.parse(json)))
    if (/^#[0-9a-f]{6}$/.test(colour)) document.documentElement.style.setProperty("--" + name, colour);
}

for (const button of document.querySelectorAll("[data-image-url]"))
  button.onclick = () => send("DownLoadImage", JSON.stringify({imgUrl: button.dataset.imageUrl}))
    .then(() => say("Your choice has gone to the editor. You can close this page."), lost);

document.getElementById("cancel").onclick = () => send("closeWindow")
  .then(() => say("You can close this page."), lost);

if (new URLSearchParams(location.search).get("themeStyle") === "1")
  send("GetThemeStyleParams").then(applyTheme, lost);
</script>)";

struct OfferedImage {
    std::string id;
    std::string caption;
};

std::vector<OfferedImage> OfferedImages(Service& service, Call& call, Grant grant)
{
    const Account& account = AccountOf(service, grant);
    std::vector<OfferedImage> images;

    // The editor asks for the service's images even for an account that has no company.
    grant.companyId = call.Query("companyId");
    if (call.Query("getVelmorSign") == "2" && !grant.companyId.empty()) {
        call.Note(grant);
        CompanyOf(service, grant);
        for (const auto& [fieldType, caption] : {std::pair{"signature", "Default signature"},
                                                 std::pair{"initial", "Default initials"}}) {
            if (account.defaultImageIds.contains(fieldType))
                images.push_back({account.defaultImageIds.at(fieldType), caption});
        }
    }
    for (const std::string& id : account.cloudImageIds)
        images.push_back({id, "Saved online"});
    return images;
}

Reply ShowSignatures(Service& service, Call& call)
{
    const Grant grant = Authorize(service, call, TokenKind::Ticket, call.Query("ticket"));
    service.state.tokens.Revoke(call.Query("ticket"));
    const std::vector<OfferedImage> images = OfferedImages(service, call, grant);
    const std::string token = service.state.tokens.Issue({TokenKind::SignaturePage, grant.email});

    Html buttons;
    for (const OfferedImage& image : images) {
        buttons += Html(R"(<button data-image-url="{}/cloud/image?id={}&amp;access-token={}">)",
                        call.origin, image.id, token);
        buttons += Html("<img alt=\"\" src=\"data:image/png;base64,{}\">{}</button>\n",
                        ToBase64(ReadFile(service.state.ImagePath(image.id))), image.caption);
    }
    const char* hint =
        images.empty()
            ? "This account has no signature images yet. Save one online from the editor."
            : "Choose the image to use in the editor.";
    return Page("Your signatures", Html(R"(<p class="note">{}</p>
<p id="status" role="status">{}</p>
<div class="images">{}</div>
<button id="cancel" class="accent">Cancel</button>
{})",
                                        grant.email, hint, buttons, Html(kSignatureScript)));
}

Reply ShowSignUpForm(Service& service, Call&)
{
    return Page(
        "Create an account",
        Html(
            R"(<p class="note">A sandbox account exists only on this machine and has no password.</p>
<form method="post" action="/cloud/signup">
<input type="hidden" name="session" value="{}">
<label>First name<input name="firstName" autofocus></label>
<label>Last name<input name="lastName"></label>
<label>E-mail address<input type="email" name="email" required></label>
<button class="accent">Create account</button>
</form>)",
            service.state.tokens.Issue({TokenKind::SignUpForm})));
}

Reply SignUp(Service& service, Call& call)
{
    Authorize(service, call, TokenKind::SignUpForm, call.Query("session"));
    const std::string email = EmailField(call);
    if (service.state.FindAccount(email))
        throw Refusal("There is already an account for " + email + ".", http::kBadRequest);

    service.state.PutAccount({.email = email,
                              .firstName = call.Query("firstName"),
                              .lastName = call.Query("lastName"),
                              .companies = {{service.state.NewId(), "Essentials"}}});
    return Page("Your account is ready",
                Html("<p>Go back to the editor and sign in as <b>{}</b>.</p>", email));
}

} // namespace

Routes CloudPageRoutes()
{
    return {
        {"GET", "/cloud/signature", Dialect::Page, ShowSignatures},
        {"GET", "/cloud/signup", Dialect::Page, ShowSignUpForm},
        {"POST", "/cloud/signup", Dialect::Page, SignUp},
    };
}

} // namespace sandbox
