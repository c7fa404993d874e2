#pragma once
#include <optional>

// The value an output last sent, so it sends only changes. A start forgets
// it (Forget), so the first step of every run sends the state whatever it
// was before; a value is remembered only once it was sent successfully
// (Remember), so a failed send is tried again in the next step.
template <class T>
class TLastSent {
public:
    bool Differs(const T &value) const { return !m_sent || *m_sent != value; }
    void Remember(const T &value) { m_sent = value; }
    void Forget() { m_sent.reset(); }
    bool Known() const { return m_sent.has_value(); }
    const std::optional<T> &Value() const { return m_sent; }

private:
    std::optional<T> m_sent;
};
