#pragma once
// A write as a full disk stops it: in a forked child whose files may not grow past a couple
// of kilobytes (the signal that limit raises is ignored, so the write sees an error). The
// child shares the test's folders, so the test then checks what the failed write left there.
#include "core/vysledek.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

inline void zapis_na_plny_disk(const std::function<Stav()>& zapis)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{2048, 2048};
    setrlimit(RLIMIT_FSIZE, &limit);
    const Stav stav = zapis();
    std::fputs(stav.ok() ? "zapsano" : stav.chyba().toUtf8().constData(), stderr);
    std::exit(stav.ok() ? 0 : 1);
}

// The write must fail in such a child, with a message matching the pattern.
inline void ocekavej_selhani_na_plnem_disku(const std::function<Stav()>& zapis, const char* vzor)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(zapis_na_plny_disk(zapis), testing::ExitedWithCode(1), vzor);
}
