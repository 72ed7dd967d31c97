// libFuzzer target: reads arbitrary bytes as a page and writes it back.
// Built only with clang and -DVIVADOV_FUZZ=ON (see docs/ARCHITECTURE.md).
#include <cstddef>
#include <cstdint>
#include <string>

#include "PageRoundTrip.h"
#include "shell/RazoruApp.h"
#include "VivadovSourceDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CRazoruApp* app = [] {
        auto* a = new CRazoruApp;
        a->m_strProgramFolder = std::string(VIVADOV_SOURCE_DIR) + "/data/";
        a->InitSettings();
        return a;
    }();
    (void)app;
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    if (ReadPageBytes(*doc, std::string_view(reinterpret_cast<const char*>(data), size)))
        (void)WritePagePlain(*doc);
    return 0;
}
