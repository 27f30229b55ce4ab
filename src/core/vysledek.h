#pragma once
// The result of an operation that can fail with a Czech message for the user.
// Errors cross layers as values, never as exceptions, and a result cannot be dropped
// unread: the compiler warns. One that is dropped on purpose is cast to void with the
// reason beside it.
//
// An error is passed on in one step:
//     ZKUS(zapis(...));                        // returns the error from this function
//     ZKUS_PRIRAD(const int cislo, pocet(...)); // else declares cislo from the value
// The enclosing function returns any Vysledek (or Stav): only the message travels.
#include <QString>
#include <utility>
#include <variant>

struct Chyba {
    QString text;
};

template <class T>
class [[nodiscard]] Vysledek {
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
    // The value, or the given one where a failure may fall back (a setting shown with its default).
    T nebo(T vychozi) const { return ok() ? std::get<T>(obsah_) : std::move(vychozi); }

private:
    std::variant<T, Chyba> obsah_;
};

// For operations that return nothing but may fail.
struct Hotovo {};
using Stav = Vysledek<Hotovo>;
inline Stav hotovo() { return Hotovo{}; }

#define ZKUS_SPOJ_(a, b) a##b
#define ZKUS_JMENO_(radek) ZKUS_SPOJ_(zkus_vysledek_, radek)

#define ZKUS(vyraz)                                 \
    do {                                            \
        if (auto zkus_ = (vyraz); !zkus_.ok())      \
            return Chyba{zkus_.chyba()};            \
    } while (false)

#define ZKUS_PRIRAD(promenna, vyraz)                \
    auto ZKUS_JMENO_(__LINE__) = (vyraz);           \
    if (!ZKUS_JMENO_(__LINE__).ok())                \
        return Chyba{ZKUS_JMENO_(__LINE__).chyba()}; \
    promenna = std::move(*ZKUS_JMENO_(__LINE__))
