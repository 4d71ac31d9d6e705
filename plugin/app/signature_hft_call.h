// The request with which a worker of the signed save has one field signed on the UI thread, where
// the digital-signature component must run: it posts kMsgCallSignatureHft with the request and
// waits on its event. The sender owns the request and the event, and keeps both until no request
// of its can be in the window's queue any longer (WithdrawSignatureRequests). [any thread]

#pragma once

#include "platform/sdk/digital_signature.h"

#include <windows.h>

#include <cstdint>

struct SignatureHftCall {
    const SignParamBlock* params = nullptr;
    const SignFieldBlock* field = nullptr;
    // The component's plain signing entry rather than the one for validation information.
    bool useSignField = false;
    // The component's answer; 0 also when the request could not be carried out.
    uint8_t result = 0;
    // Set once `result` holds the answer; may be null.
    HANDLE doneEvent = nullptr;
};

// Stores the answer and wakes the sender.
inline void AnswerSignatureHftCall(SignatureHftCall& request, uint8_t result)
{
    request.result = result;
    if (request.doneEvent)
        SetEvent(request.doneEvent);
}
