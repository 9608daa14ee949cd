// What the engine knows of a window that shows a running word processor: it is made when the
// copy is first shown (AppShow, Application.Visible) and told to show or hide itself. The
// window itself lives above the engine, which never includes it.
#pragma once

#include <functional>
#include <memory>

namespace wordproc {

class WordInstance;

class InstanceView {
public:
    virtual ~InstanceView() = default;
    virtual void setShown(bool shown) = 0;
};

// Makes the view of `instance` the first time it is shown.
using InstanceViewFactory = std::function<std::unique_ptr<InstanceView>(WordInstance& instance)>;

} // namespace wordproc
