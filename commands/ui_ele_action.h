// The ribbon's commands. The class holds no data; the host calls its static procedures.

#pragma once

class CUIEleAction {};
