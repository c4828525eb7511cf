#pragma once
// A page whose controls are built the first time anything reaches one of
// them, or the page is shown: the window starts without building what it does
// not show, and code and tests use the controls as if they had always been
// there.

#include <functional>
#include <utility>

namespace theme {

class TLazyPage {
 public:
  void SetBuilder(std::function<void()> build) { build_ = std::move(build); }
  bool IsBuilt() const { return built_; }
  void Ensure() {
    if (built_ || !build_) return;
    built_ = true;  // first: the builder reaches its own controls
    build_();
  }

 private:
  std::function<void()> build_;
  bool built_ = false;
};

// A pointer to a control of a lazy page; reading it builds the page.
template <class T>
class TPageControl {
 public:
  explicit TPageControl(TLazyPage& page) : page_(&page) {}
  TPageControl(const TPageControl&) = delete;
  TPageControl& operator=(const TPageControl&) = delete;

  // For the page's builder.
  TPageControl& operator=(T* control) {
    control_ = control;
    return *this;
  }

  T* get() const {
    page_->Ensure();
    return control_;
  }
  T* operator->() const { return get(); }
  operator T*() const { return get(); }

 private:
  TLazyPage* page_;
  T* control_ = nullptr;
};

}  // namespace theme
