/*
 * Keeps one global pointer to the labels in force; each holder saves the previous one, so holders
 * must end innermost first.
 */
#include "platform/PromptLabels.h"

#include <utility>

namespace {

const PromptLabels* g_pLabels = nullptr;

} // namespace

const PromptLabels* CurrentPromptLabels()
{
    return g_pLabels;
}

CPromptLabels::CPromptLabels(PromptLabels labels) : m_labels(std::move(labels)), m_pPrevious(g_pLabels)
{
    g_pLabels = &m_labels;
}

CPromptLabels::~CPromptLabels()
{
    g_pLabels = m_pPrevious;
}
