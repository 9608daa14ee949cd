#include "wordproc/find/pattern_cache.h"

#include <QHash>
#include <mutex>

namespace wordproc {

namespace {

// Far more distinct patterns than a scan's terms; a run that makes more (a fuzzer, a user
// searching endlessly) starts the cache afresh rather than growing without bound.
constexpr qsizetype maxCachedPatterns = 4096;

struct Key {
    QString pattern;
    QRegularExpression::PatternOptions options;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0) {
    return qHashMulti(seed, key.pattern, key.options.toInt());
}

struct Cache {
    std::mutex mutex;
    QHash<Key, QRegularExpression> expressions;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

} // namespace

QRegularExpression compiledPattern(const QString& pattern,
                                   QRegularExpression::PatternOptions options) {
    Cache& c = cache();
    const Key key{pattern, options};
    std::lock_guard lock(c.mutex);
    if (const auto it = c.expressions.constFind(key); it != c.expressions.constEnd())
        return *it;
    if (c.expressions.size() >= maxCachedPatterns)
        c.expressions.clear();
    QRegularExpression expression(pattern, options);
    // Compiled here, under the lock: the copies handed out share the compiled code and only
    // read it from then on.
    expression.optimize();
    c.expressions.insert(key, expression);
    return expression;
}

} // namespace wordproc
