// A recording fake of Word for tests: every call on every object is logged in order, and
// the test decides call by call what Word answers and which calls fail.
//
// Objects are labelled by kind and number ("WordBasic#1", "Find#3"), so a test can tell a
// find object taken afresh from one held on to. Rules address calls by a key that is either
// the member ("EditFindFound"), kind and member ("Find.Execute") or label and member
// ("Find#2.Execute").
#pragma once

#include "word/word.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>

namespace word::fake {

struct Call {
    QString object;    // label of the object called, "Automation" for creation
    QString member;    // member name, setters as "setText"
    QVariantList args; // arguments as passed; omitted optional arguments are absent
    QStringList names; // for named arguments: the name of each argument
    QString result;    // label of a returned object, if any
    // e.g. `Find#1.Execute(FindText:="apple", Forward:=true)` or `EditFind("a", 0s, ...)`
    QString text() const;
};

class Recorder {
public:
    QList<Call> calls;

    // The next `times` calls matching `key` fail; times -1 makes every matching call fail.
    // With `after`, that many matching calls succeed first.
    void failOn(const QString& key, int times = 1, int after = 0);
    // The same, failing with what `raise` throws (e.g. std::bad_alloc) instead.
    void failOn(const QString& key, int times, std::function<void()> raise);
    // Every call fails from now on, as when Word has gone.
    bool wordGone = false;
    // Creation and binding fail (no Word installed or registered).
    bool noWord = false;
    // Queued answers for calls matching `key`, used first to last; afterwards the default.
    void answer(const QString& key, const QVariantList& values);

    // The logged calls as text, one per call, optionally only those whose member matches.
    QStringList lines(const QString& member = QString()) const;
    QStringList members() const;

    // Used by the fake objects.
    QString label(const QString& kind);
    // Logs the call, throws when a rule says so, returns the queued answer or `fallback`.
    QVariant call(const QString& object, const QString& member, const QVariantList& args,
                  const QVariant& fallback = QVariant(), const QStringList& names = {},
                  const QString& result = QString());

private:
    static bool matches(const QString& key, const QString& object, const QString& member);
    struct Failure {
        QString key;
        int times;
        int after;                   // matching calls that succeed first
        std::function<void()> raise; // unset: an AutomationError
    };
    QList<Failure> failures_;
    QList<std::pair<QString, std::deque<QVariant>>> answers_;
    QHash<QString, int> counters_;
};

// The fake automation service; creation works unless `recorder.noWord` is set.
class RecordingWord : public Automation {
public:
    RecordingWord();
    ~RecordingWord() override;

    std::shared_ptr<WordBasic> createWordBasic() override;
    std::shared_ptr<Document> createDocument() override;
    std::shared_ptr<Document> bindToFile(const QString& path) override;
    std::shared_ptr<Global> global() override;

    Recorder recorder;

    struct State;
    std::shared_ptr<State> state;
};

} // namespace word::fake
