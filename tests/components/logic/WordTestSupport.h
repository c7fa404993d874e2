#pragma once
#include "components/logic/LogicClasses.h"
#include "core/files/IniFile.h"
#include "core/model/Iobt.h"
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

// Drives a component's inputs from test outputs and reads its outputs as
// bits and words. A pattern gives one character per input from the first:
// 'H' HIGH, 'L' LOW, '-' open, any other character leaves the input as it is.
class InputDriver {
public:
    explicit InputDriver(TIOBauteil &component) : m_component(component) {}

    void Set(int input, bool high)
    {
        TBauteilPin &source = Source(input);
        source.Value = high ? 5.0L : 0.0L;
        m_component.Input(input).Driver = &source;
    }
    void Open(int input) { m_component.Input(input).Driver = nullptr; }
    void Apply(const char *pattern)
    {
        for (int i = 0; pattern[i] && i < m_component.InputCount; ++i) {
            if (pattern[i] == 'H' || pattern[i] == 'L')
                Set(i, pattern[i] == 'H');
            else if (pattern[i] == '-')
                Open(i);
        }
    }
    // Drives `width` inputs from `first` with the bits of `word`, bit 0 first.
    void SetWord(int first, int width, int word)
    {
        for (int bit = 0; bit < width; ++bit)
            Set(first + bit, (word >> bit) & 1);
    }

private:
    TBauteilPin &Source(int input)
    {
        while (int(m_sources.size()) <= input)
            m_sources.emplace_back();
        return m_sources[size_t(input)];
    }

    TIOBauteil &m_component;
    std::deque<TBauteilPin> m_sources; // stable addresses
};

inline bool OutputHigh(const TIOBauteil &c, int output)
{
    return c.Output(output).Value >= 2.5L;
}

// The word on `width` outputs from `first`, most significant first.
inline int OutputWord(const TIOBauteil &c, int first, int width)
{
    int word = 0;
    for (int i = 0; i < width; ++i)
        word = word * 2 + (OutputHigh(c, first + i) ? 1 : 0);
    return word;
}

// A component by its class name through the library's own registration.
template <class T>
std::unique_ptr<T> MakeRegistered(const QString &className)
{
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        RegisterLogicClasses(r);
        return r;
    }();
    auto obj = registry.CreateRegistered(className);
    auto *typed = dynamic_cast<T *>(obj.get());
    if (!typed) {
        ADD_FAILURE() << "not registered: " << className.toStdString();
        return nullptr;
    }
    obj.release();
    return std::unique_ptr<T>(typed);
}

// An element-state file in a private folder.
class WordStateFile {
public:
    WordStateFile() : m_path(m_dir.filePath(QStringLiteral("TEST_Default.set"))) {}
    std::unique_ptr<IniFile> Open() const { return std::make_unique<IniFile>(m_path); }
    QString Path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
