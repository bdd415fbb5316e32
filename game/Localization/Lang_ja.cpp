// Japanese (ja-JP): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Turns the game's English texts into Japanese and carries the Japanese way of writing numbers and
// dates, all reached through one accessor. Sentences use full-width marks such as ！ and ？, which
// bring their own spacing, so no space follows them. "Level {0}" becomes "レベル{0}" with no gap, so
// level 7 reads "レベル7". Privacy choices and Privacy options share one translation, but each key
// needs its row.
const Phrase kPhrases[] = {
    {" Coins", " コイン"},
    {"No moves left", "置ける場所がありません"},
    {"Keep going: a free bomb clears room on the board.", "続けよう：無料の爆弾で盤面に空きを作れます。"},
    {"Watch a video", "動画を見る"},
    {"Level up!", "レベルアップ！"},
    {"Reward", "報酬"},
    {"Collect", "受け取る"},
    {"Paused", "一時停止"},
    {"Sound", "効果音"},
    {"Music", "音楽"},
    {"Continue", "続きから"},
    {"Resume", "再開"},
    {"Home", "ホーム"},
    {"Leave Ninefold?", "Ninefoldを終了しますか？"},
    {"Your game is saved. Come back soon!", "ゲームは保存されました。また遊んでね！"},
    {"Come back soon!", "また遊んでね！"},
    {"Stay", "続ける"},
    {"Quit", "終了"},
    {"No internet connection", "インターネットに接続されていません"},
    {"Please check your connection and try again.", "接続を確認して、もう一度お試しください。"},
    {"OK", "OK"},
    {"Score", "スコア"},
    {"New best!", "ベスト更新！"},
    {"Challenge complete!", "チャレンジ達成！"},
    {"Another day, another win.", "今日も勝利！"},
    {"So close!", "あと少し！"},
    {"The board filled up before 96%.", "96%に届く前に盤面が埋まりました。"},
    {"New Game", "新しいゲーム"},
    {"Play Again", "もう一度"},
    {"Daily Challenge", "デイリーチャレンジ"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "9つのマスにカウンターがあります。そのマスを通るラインを消して、数字を減らしましょう。"},
    {"Reach 96% to complete the day.", "96%に到達すればクリアです。"},
    {"Let's play", "はじめる"},
    {"Out of bombs", "爆弾がありません"},
    {"A bomb clears the area around any cell.", "爆弾は好きなマスの周りをまとめて消せます。"},
    {"Tap a cell to use the bomb", "マスをタップして爆弾を使おう"},
    {"Combo!", "コンボ！"},
    {"Version", "バージョン"},
    {"Your privacy", "プライバシーについて"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "広告の表示やゲームの利用状況の把握のため、いくつかのサービスを利用しています。プレイを始めるには、プライバシーポリシーをお読みのうえ同意してください。"},
    {"Privacy Policy", "プライバシーポリシー"},
    {"Accept", "同意する"},
    {"Loading", "読み込み中"},
    {"Settings", "設定"},
    {"Notifications", "通知"},
    {"Rate us", "評価する"},
    {"Share", "シェア"},
    {"Language", "言語"},
    {"Privacy choices", "プライバシー設定"},
    {"Play", "プレイ"},
    {"Hex", "ヘックス"},
    {"Best", "ベスト"},
    {"Best Score", "ベストスコア"},
    {"Enjoying Ninefold?", "Ninefoldを楽しんでいますか？"},
    {"Not really", "いまいち"},
    {"Love it!", "大好き！"},
    {"Something went wrong", "問題が発生しました"},
    {"Try now", "今すぐ遊ぶ"},
    {"Later", "あとで"},
    {"Close", "閉じる"},
    {"Level {0}", "レベル{0}"},
    {"Yes", "はい"},
    {"No", "いいえ"},
    {"Try our Sudoku!", "数独もぜひお試しください！"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Ninefoldの開発チームが贈る、のんびり楽しめる数字パズル。無料で遊べます。"},
    {"A quick rating in the store helps us a lot. Thank you!", "ストアで評価していただけると、とても励みになります。ありがとうございます！"},
    {"I like it", "気に入った"},
    {"Privacy options", "プライバシー設定"},
    {"The privacy options could not be shown. Please try again later.", "プライバシー設定を表示できませんでした。しばらくしてからもう一度お試しください。"},
    {"Colour symbols", "色の記号"},
    {"Drop the square to fill the row", "ブロックを置いて横の列をそろえよう"},
    {"Now fill the column", "次は縦の列をそろえよう"},
    {"Fill the 3 × 3 square", "3 × 3 のマスをそろえよう"},
};

}  // namespace

// Constructs the pack once, on demand, and hands out that one instance. The table above must be
// declared first, since its address and its length are both taken here.
const LanguagePack& japanese() {
  // The date patterns use the lower-case {m}, the month as a number, and write 月 themselves: month
  // 3 and day 5 give "3月5日". The names in the lists already end in 月, so putting {M} in the
  // pattern would double it to "3月月5日". The full pattern places the year first, as Japanese does.
  // "," groups digits, as in 12,345. Both lists hold the same names because Japanese has no
  // separate form for use within a date.
  static const LanguagePack pack{
      "Japanese",
      "ja-JP",
      "日本語",
      ",",
      1,
      "{0}%",
      {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
      {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
      "{m}月{d}日",
      "{y}年{m}月{d}日",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // Static storage keeps the pack alive after the return, so callers may store the reference
  // instead of asking again.
  return pack;
}

}  // namespace ninefold::lang
