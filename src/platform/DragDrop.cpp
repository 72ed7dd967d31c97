/*
 * Keeps the process's drag state: payload texts under keys that count up from 1 and are not reused
 * after removal, and the code of one running drag, where 0 means none and never matches.
 */
#include "platform/DragDrop.h"

#include <map>

namespace {
std::map<int, std::string> g_payloads;
int g_nextKey = 1;
int g_runningCode = 0;
} // namespace

int RegisterDragPayload(const std::string& text)
{
    const int key = g_nextKey++;
    g_payloads[key] = text;
    return key;
}

bool FindDragPayload(int key, std::string* text)
{
    auto it = g_payloads.find(key);
    if (it == g_payloads.end())
        return false;
    *text = it->second;
    return true;
}

void RemoveDragPayload(int key)
{
    g_payloads.erase(key);
}

void BeginCodeDrag(int code)
{
    g_runningCode = code;
}

void EndCodeDrag()
{
    g_runningCode = 0;
}

bool IsRunningCodeDrag(int code)
{
    return code != 0 && code == g_runningCode;
}
