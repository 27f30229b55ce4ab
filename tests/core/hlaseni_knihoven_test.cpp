#include "core/hlaseni_knihoven.h"

#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QStringList zachycene;

void zachyt(QtMsgType, const QMessageLogContext&, const QString& zprava)
{
    zachycene << zprava;
}

} // namespace

// What a library prints to the error output itself reaches the log as a Qt message, never the
// user; the reason a failed call left in errno stays for the caller.
TEST(HlaseniKnihoven, WhatALibraryPrintsGoesToTheLog)
{
    zachycene.clear();
    const QtMessageHandler puvodni = qInstallMessageHandler(zachyt);
    testing::internal::CaptureStderr();
    stderr_knihovny_do_logu([] {
        std::fprintf(stderr, "[ERROR] workbook_close(): Error creating output xlsx file.\n");
        errno = ENOSPC;
    });
    const int chyba = errno;
    const std::string na_vystupu = testing::internal::GetCapturedStderr();
    stderr_knihovny_do_logu([] {});
    qInstallMessageHandler(puvodni);
    EXPECT_EQ(na_vystupu, "");
    EXPECT_EQ(zachycene, QStringList{QStringLiteral("[ERROR] workbook_close(): Error creating output xlsx file.")});
    EXPECT_EQ(chyba, ENOSPC);
}
