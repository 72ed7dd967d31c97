/*
 * Checks that a new application object hands out consecutive timer ids.
 */
#include <gtest/gtest.h>

#include "shell/RazoruApp.h"

TEST(RazoruAppStartup, TimerIdsCountUpFrom100)
{
    CRazoruApp app;
    EXPECT_EQ(app.NextTimerId(), 100);
    EXPECT_EQ(app.NextTimerId(), 101);
}
