// The XML elements in which annotations are copied and pasted. [UI thread]

#pragma once

#include "platform/sdk/operation.h"

HOST_HANDLE(HostXml);

HOST_FAMILY(Xml, 211);
// Takes the child over.
HOST_OPERATION(Xml, 1, void, HostXmlAppendChild, (HostXml parent, HostXml child));
// The first child with that tag, which stays its parent's; null when there is none.
HOST_OPERATION(Xml, 2, HostXml, HostXmlGetChild,
               (HostXml parent, const char* nameSpace, const char* tag));
// Stores the value as the child <name Value="value"/>, in place of an earlier one.
HOST_OPERATION(Xml, 3, void, HostXmlSetAttrInt, (HostXml element, const char* name, int value));
// An attribute of the element itself; 0 when it is absent or no integer.
HOST_OPERATION(Xml, 4, int, HostXmlGetAttrInt, (HostXml element, const char* name));
