// The tag auto-completion list's contents and choices.
#include "commands/AutoListPopup.h"

namespace {
CAutoListPopup* g_pAutoList = nullptr;
}

bool CAutoListPopup::LoadKeywords(const std::string&) { return false; }
void CAutoListPopup::ShowForCaret(CSource*) {}
bool CAutoListPopup::HandleKey(CSource*, char32_t, int) { return false; }
std::vector<std::string> CAutoListPopup::FillAttributeList(std::string_view) const { return {}; }
CAutoListPopup* CAutoListPopup::Get() { return g_pAutoList; }
void CAutoListPopup::Set(CAutoListPopup* popup) { g_pAutoList = popup; }
