#pragma once

#include <QByteArrayView>
#include <QLatin1String>
#include <QString>

#include <rapidjson/fwd.h>

#include <initializer_list>
#include <memory>

namespace kavra {

// Reading the JSON answers of online sources, which name what is wrong with
// an answer rather than reading a damaged one as empty.

// A look at one value of a JsonAnswer, good while the answer lives. The
// default one is undefined: what a missing key or a step into anything but
// an object gives, so that paths need no checks on the way.
class JsonValue {
public:
    JsonValue() = default;

    bool isUndefined() const { return m_value == nullptr; }
    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    // An object's member; of a key written twice, the last.
    JsonValue operator[](QByteArrayView key) const;
    // The value at a path of object keys ("response", "jeu").
    JsonValue at(std::initializer_list<QByteArrayView> path) const;

    // An array's elements; any other value has none.
    qsizetype size() const;
    JsonValue element(qsizetype index) const; // undefined past the end

    class Iterator {
    public:
        JsonValue operator*() const;
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

    private:
        friend class JsonValue;
        Iterator(const rapidjson::Value* container, qsizetype index, bool members)
            : m_container(container), m_index(index), m_members(members)
        {
        }
        const rapidjson::Value* m_container;
        qsizetype m_index;
        bool m_members;
    };
    struct Range {
        Iterator first;
        Iterator last;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
    };
    Iterator begin() const;
    Iterator end() const;
    // The values of an object's members in their order; any other value has none.
    Range memberValues() const;

    // A string as it is, a number as digits (integral ones without a
    // fraction), a bool as "true" or "false"; empty for anything else.
    QString text() const;
    // Whether text() is not empty, without making it.
    bool hasText() const;
    double number() const; // 0 when no number
    bool isTrue() const;
    // Whether it is a string with this text, without making a QString.
    bool equals(QLatin1String text) const;

private:
    friend class JsonAnswer;
    explicit JsonValue(const rapidjson::Value* value) : m_value(value) {}

    const rapidjson::Value* m_value = nullptr;
};

// An answer's bytes read as JSON: the top value, an object or an array, or
// why there is none ("damaged JSON answer (... at byte N)").
class JsonAnswer {
public:
    JsonAnswer(); // no answer: no value and no problem
    explicit JsonAnswer(QByteArrayView bytes);
    JsonAnswer(JsonAnswer&& other) noexcept;
    JsonAnswer& operator=(JsonAnswer&& other) noexcept;
    ~JsonAnswer();

    explicit operator bool() const { return m_parsed != nullptr; }
    JsonValue top() const; // undefined when the bytes were no JSON
    const QString& problem() const { return m_problem; }

private:
    struct Parsed;
    std::unique_ptr<Parsed> m_parsed;
    QString m_problem;
};

} // namespace kavra
