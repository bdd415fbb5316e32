// Chinese-simplified (zh-CN): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
// In the texts long enough to wrap, U+200B stands between the words: a wrapped line breaks
// between ideographs only there (Chinese has no spaces, and the wrapper no dictionary).
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

const Phrase kPhrases[] = {
    {" Coins", " 金币"},
    {"No moves left", "无路可走了"},
    {"Keep going: a free bomb clears room on the board.", "继续\u200B游戏：\u200B免费\u200B炸弹\u200B帮你\u200B在\u200B棋盘上\u200B腾出\u200B空间。"},
    {"Watch a video", "观看视频"},
    {"Level up!", "升级了！"},
    {"Reward", "奖励"},
    {"Collect", "领取"},
    {"Paused", "已暂停"},
    {"Sound", "音效"},
    {"Music", "音乐"},
    {"Continue", "继续"},
    {"Resume", "继续"},
    {"Home", "主页"},
    {"Leave Ninefold?", "要离开 Ninefold 吗？"},
    {"Your game is saved. Come back soon!", "游戏\u200B已\u200B保存，\u200B欢迎\u200B随时\u200B回来！"},
    {"Come back soon!", "欢迎随时回来！"},
    {"Stay", "继续玩"},
    {"Quit", "退出"},
    {"No internet connection", "无网络连接"},
    {"Please check your connection and try again.", "请\u200B检查\u200B网络\u200B连接\u200B后\u200B重试。"},
    {"OK", "确定"},
    {"Score", "得分"},
    {"New best!", "新纪录！"},
    {"Challenge complete!", "挑战完成！"},
    {"Another day, another win.", "又是胜利的一天。"},
    {"So close!", "差一点！"},
    {"The board filled up before 96%.", "还没到 96%，\u200B棋盘\u200B就\u200B满了。"},
    {"New Game", "新游戏"},
    {"Play Again", "再玩一次"},
    {"Daily Challenge", "每日挑战"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "九个\u200B格子\u200B带有\u200B计数器。\u200B消除\u200B经过\u200B这些\u200B格子的\u200B行或列，\u200B让\u200B计数器\u200B减少。"},
    {"Reach 96% to complete the day.", "达到 96% 即可\u200B完成\u200B当天\u200B挑战。"},
    {"Let's play", "开始吧"},
    {"Out of bombs", "炸弹用完了"},
    {"A bomb clears the area around any cell.", "炸弹\u200B可以\u200B清除\u200B任意\u200B格子\u200B周围的\u200B区域。"},
    {"Tap a cell to use the bomb", "点击格子使用炸弹"},
    {"Combo!", "连击！"},
    {"Version", "版本"},
    {"Your privacy", "您的隐私"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "我们\u200B使用\u200B一些\u200B服务\u200B来\u200B展示\u200B广告，\u200B并\u200B了解\u200B大家\u200B如何\u200B玩\u200B这款\u200B游戏。\u200B请\u200B阅读\u200B并\u200B接受\u200B我们的\u200B隐私\u200B政策\u200B后\u200B开始\u200B游戏。"},
    {"Privacy Policy", "隐私政策"},
    {"Accept", "接受"},
    {"Loading", "加载中"},
    {"Settings", "设置"},
    {"Notifications", "通知"},
    {"Rate us", "给我们评分"},
    {"Share", "分享"},
    {"Language", "语言"},
    {"Privacy choices", "隐私选项"},
    {"Play", "开始"},
    {"Hex", "六边形"},
    {"Best", "最佳"},
    {"Best Score", "最高分"},
    {"Enjoying Ninefold?", "喜欢 Ninefold 吗？"},
    {"Not really", "不太喜欢"},
    {"Love it!", "很喜欢！"},
    {"Something went wrong", "出了点问题"},
    {"Try now", "立即试玩"},
    {"Later", "以后再说"},
    {"Close", "关闭"},
    {"Level {0}", "第 {0} 级"},
    {"Yes", "是"},
    {"No", "否"},
    {"Try our Sudoku!", "来玩我们的数独吧！"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "来自 Ninefold 团队的\u200B轻松\u200B数字\u200B谜题，\u200B免费\u200B畅玩。"},
    {"A quick rating in the store helps us a lot. Thank you!", "在\u200B应用\u200B商店\u200B给个\u200B评分，\u200B对我们\u200B帮助\u200B很大。\u200B谢谢！"},
    {"I like it", "我喜欢"},
    {"Privacy options", "隐私选项"},
    {"The privacy options could not be shown. Please try again later.", "无法\u200B显示\u200B隐私\u200B选项，\u200B请\u200B稍后\u200B再试。"},
    {"Colour symbols", "颜色符号"},
    {"Drop the square to fill the row", "放下\u200B方块，\u200B填满\u200B这一行"},
    {"Now fill the column", "现在填满这一列"},
    {"Fill the 3 × 3 square", "填满\u200B这个 3 × 3 方格"},
};

}  // namespace

// findLanguage() compares the pack's name character by character, so "Chinese-Simplified" with a
// capital S would not find this pack, and packOrEnglish() would then answer with English.
const LanguagePack& chineseSimplified() {
  // The date patterns use {m}, the bare month number, and write 月 and 日 themselves: month 3, day 5
  // gives 3月5日. The names for use in a date already end in 月, so putting {M} in place of {m} would
  // double it to 3月月. The standalone list spells the number out instead, as in 三月. Numbers are
  // grouped with a comma from four digits on, so 1234 becomes 1,234. The order of the values must
  // stay that of the struct's fields.
  static const LanguagePack pack{
      "Chinese-simplified",
      "zh-CN",
      "简体中文",
      ",",
      1,
      "{0}%",
      {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"},
      {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
      "{m}月{d}日",
      "{y}年{m}月{d}日",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  return pack;
}

}  // namespace ninefold::lang
