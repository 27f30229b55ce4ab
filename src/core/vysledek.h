#pragma once
// The result of an operation that can fail with a Czech message for the user.
// Errors cross layers as values, never as exceptions.
#include <QString>
#include <utility>
#include <variant>

struct Chyba {
    QString text;
};

template <class T>
class Vysledek {
public:
    Vysledek(T hodnota) : obsah_(std::move(hodnota)) {}
    Vysledek(Chyba chyba) : obsah_(std::move(chyba)) {}

    bool ok() const { return std::holds_alternative<T>(obsah_); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return std::get<T>(obsah_); }
    T& operator*() { return std::get<T>(obsah_); }
    const T* operator->() const { return &std::get<T>(obsah_); }
    T* operator->() { return &std::get<T>(obsah_); }
    QString chyba() const { return ok() ? QString() : std::get<Chyba>(obsah_).text; }

private:
    std::variant<T, Chyba> obsah_;
};

// For operations that return nothing but may fail.
struct Hotovo {};
using Stav = Vysledek<Hotovo>;
inline Stav hotovo() { return Hotovo{}; }
