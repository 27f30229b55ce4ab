#pragma once
// Taking a supplier's e-invoice into a book of received invoices from the program: the file
// chosen by the user, every refusal shown, and what the user should know before saving
// (texts shortened, the file's totals against ours) asked about first. Nothing is saved
// unless the user agrees.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The new invoice's ID; none when cancelled, refused or not agreed to.
std::optional<int> importuj_isdoc_s_dotazem(QWidget* rodic, int kniha);

// The same with the file chosen and the question answered by the caller (tests).
using VolbaIsdoc = std::function<QString()>;
using DotazImportu = std::function<bool(const QString& otazka)>;
std::optional<int> importuj_isdoc_s_dotazem(QWidget* rodic, int kniha, const VolbaIsdoc& zvol,
                                            const DotazImportu& potvrd);
