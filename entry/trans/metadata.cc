#include "entry/trans/metadata.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "common/config/config.h"
#include "common/config/global_config.h"
#include "common/constant/sql_state.h"
#include "common/errors/errors.h"
#include "common/log/call_stack.h"
#include "common/log/log.h"
#include "common/rewrite/metas_base.h"
#include "common/rewrite/metas_interface.h"
#include "entry/trans/debug.h"
#include "entry/trans/parameter.h"
#include "entry/trans/routes.h"

namespace quorin::entry::trans {

namespace constant = common::constant;
namespace errors = common::errors;
namespace log = common::log;
namespace rewrite = common::rewrite;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::string_view kLoadName = "InitTableColumnMetas";

std::atomic<int64_t> minuteMs{0};

Clock::duration refreshMinute() {
  int64_t ms = minuteMs.load(std::memory_order_relaxed);
  return ms > 0 ? Clock::duration(std::chrono::milliseconds(ms))
                : Clock::duration(std::chrono::minutes(1));
}

ReturnParameter successAnswer() {
  ReturnParameter a;
  a.State = std::string(constant::SUCCESS.State);
  a.Message = std::string(constant::SUCCESS.Message);
  return a;
}

ReturnParameter invalidInput(std::string_view detail) {
  return FormatErrorResult(constant::InvalidParameterError.State,
                           constant::InvalidParameterError.Message, detail);
}

// One load of the refresh task; failures (also unexpected ones) are logged.
void refreshOnce(const std::string& input) {
  std::string text;
  try {
    Status st = rewrite::InitTableColumnMetas(input);
    if (st.ok()) return;
    text = st.error().Text();
  } catch (...) {
    text = CurrentFailure().text;
  }
  if (log::IsErrorEnabled())
    log::Errorf("函数[%s]执行错误，入参[jsonParameter:%+v],错误信息:[%s]", kLoadName,
                rewrite::MaskConnectionInput(input), text);
}

struct Task {
  std::mutex mu;
  std::condition_variable cv;
  std::string input;
  int64_t frequency = 0;
  uint64_t generation = 0;
};

// The first load was made by the call that scheduled the task: loads at
// every period counted from then; a load that overruns the period is
// followed by at most one more load right away. An update of the task (a
// call that has just loaded again) restarts the count.
void runTask(std::shared_ptr<Task> t) {
  std::string input;
  int64_t frequency;
  uint64_t seen;
  {
    std::lock_guard l(t->mu);
    input = t->input;
    frequency = t->frequency;
    seen = t->generation;
  }
  Clock::time_point next = Clock::now() + refreshMinute() * frequency;
  for (;;) {
    {
      std::unique_lock l(t->mu);
      if (t->cv.wait_until(l, next, [&] { return t->generation != seen; })) {
        seen = t->generation;
        input = t->input;
        frequency = t->frequency;
        next = Clock::now() + refreshMinute() * frequency;
        continue;
      }
    }
    if (log::IsDebugEnabled()) log::Debugf("开启定时任务更新元数据缓存, 频率:{%d}分钟", frequency);
    refreshOnce(input);
    const Clock::duration period = refreshMinute() * frequency;
    next += period;
    if (const Clock::time_point now = Clock::now(); next <= now) {
      while (next + period <= now) next += period;
    }
  }
}

class Refresher {
 public:
  void Schedule(const std::string& key, std::string_view input, int64_t frequency) {
    std::lock_guard lock(mu_);
    auto it = tasks_.find(key);
    if (it != tasks_.end()) {
      Task& t = *it->second;
      std::lock_guard l(t.mu);
      t.input = std::string(input);
      t.frequency = frequency;
      ++t.generation;
      t.cv.notify_all();
      return;
    }
    auto t = std::make_shared<Task>();
    t->input = std::string(input);
    t->frequency = frequency;
    std::thread([t] {
      try {
        runTask(t);
      } catch (...) {
        // Out of memory in the task's own bookkeeping: the task ends.
      }
    }).detach();
    tasks_.emplace(key, std::move(t));
  }

  size_t Count() {
    std::lock_guard lock(mu_);
    return tasks_.size();
  }

 private:
  std::mutex mu_;
  std::map<std::string, std::shared_ptr<Task>> tasks_;
};

// Never destroyed: its tasks run for the life of the process.
Refresher& refresher() {
  static Refresher* r = new Refresher();
  return *r;
}

std::string taskKey(const rewrite::ConnectionConfig& c) {
  std::string key;
  for (const std::string* part :
       {&c.TargetDialect, &c.Host, &c.Port, &c.Dbname, &c.User, &c.Schemas}) {
    key.append(*part);
    key.push_back('\0');
  }
  return key;
}

// The answer of an unexpected failure of InitTableColumnMetas.
void recoverLoad(ReturnParameter& answer, std::string_view input) {
  Failure f = CurrentFailure();
  std::string stack;
  log::AppendCallStack(stack, CaptureStack(0));
  stack.push_back('\n');
  std::fwrite(stack.data(), 1, stack.size(), stderr);
  dumpHeap(DumpCause::Failure);
  switch (f.kind) {
    case Failure::Kind::Value:
      answer.State = std::string(constant::UnexpectedError.State);
      answer.Message = constant::FormatStateMessage(constant::UnexpectedError, f.err.Text());
      return;
    case Failure::Kind::Other:
      if (log::IsErrorEnabled())
        log::Errorf("函数[%s]执行错误，入参[jsonParameter:%+v],错误信息:[%s]", kLoadName,
                    rewrite::MaskConnectionInput(input), f.text);
      answer.State = std::string(constant::UnexpectedError.State);
      answer.Message = constant::FormatStateMessage(constant::UnexpectedError, f.text);
      return;
  }
}

}  // namespace

std::string InitTableMetas(std::string_view jsonParameter) {
  ReturnParameter answer = successAnswer();
  try {
    if (Status st = rewrite::InitTableMetas(jsonParameter); !st.ok())
      answer = invalidInput(jsonParameter);
  } catch (...) {
    answer.State = std::string(constant::UnexpectedError.State);
    answer.Message = constant::FormatStateMessage(constant::UnexpectedError, CurrentFailure().text);
  }
  return returnParameterJson(answer);
}

std::string InitTableColumnMetas(std::string_view jsonParameter) {
  ReturnParameter answer = successAnswer();
  try {
    if (log::IsDebugEnabled())
      log::Debugf("开始初始化元数据, 入参:[%s}", rewrite::MaskConnectionInput(jsonParameter));
    const common::config::Config& global = common::config::GlobalConfig();
    const int64_t frequency = global.TableMetadataScheduleFrequency();
    const bool scheduled = global.TableMetadataScheduleSwitch();
    Status st;
    if (scheduled && frequency < 1)
      st = errors::Errorf("quorin.table.metadata.schedule.frequency[%d]必须大于0", frequency);
    // The first load runs before the answer, with the switch on too: a
    // statement translated after a success sees the metadata, and a load
    // that fails is answered (and starts no refresh task).
    if (st.ok()) st = rewrite::InitTableColumnMetas(jsonParameter);
    if (st.ok() && scheduled) {
      if (log::IsDebugEnabled())
        log::Debugf("开启定时任务更新元数据缓存, 频率:{%d}分钟", frequency);
      auto checked = rewrite::CheckTableColumnMetas(jsonParameter);
      if (checked) refresher().Schedule(taskKey(*checked), jsonParameter, frequency);
    }
    if (!st.ok()) {
      const std::string masked = rewrite::MaskConnectionInput(jsonParameter);
      if (log::IsErrorEnabled())
        log::Errorf("函数[%s]执行错误，入参[jsonParameter:%+v], 元数据初始化失败:[%s]", kLoadName,
                    masked, st.error().Text());
      answer = invalidInput(masked);
    }
  } catch (...) {
    recoverLoad(answer, jsonParameter);
  }
  return returnParameterJson(answer);
}

size_t RefreshTaskCount() { return refresher().Count(); }

void SetRefreshMinuteForTest(std::chrono::milliseconds minute) {
  minuteMs.store(minute.count(), std::memory_order_relaxed);
}

}  // namespace quorin::entry::trans
