// The usage events that the plug-in hands to the host's collector. An event names the host product
// and carries a hash of the user's identifier, never the identifier or any content. [any thread]

#pragma once

class CollectSensor {
public:
    static void CollectAgreementStatus();
    static void CollectRequestSign();
    static void CollectManageSign();
    static void CollectCreateSign();
    static void CollectUseSign();
    static void CollectApplyAllESign();
    static void CollectSendInBulk();
    static void CollectCreateOnlineForm();
    static void CollectAddESignBranding();
};
