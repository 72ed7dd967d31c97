/*
 * Runs the shared settings store contract against the in-memory store, where reopening returns the
 * same object.
 */
#include "SettingsStoreContract.h"
#include "platform/MemorySettingsStore.h"

namespace {

struct MemoryStoreMaker {
    CMemorySettingsStore store;
    ISettingsStore& Store() { return store; }
    ISettingsStore& Reopen() { return store; }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, SettingsStoreContract, MemoryStoreMaker);
