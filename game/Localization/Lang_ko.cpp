// Korean (ko-KR): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Brings together the Korean texts and the Korean number and date rules, and exposes them as one
// constant pack. Resume and Stay are both "계속하기", so a translation does not identify its key.
// Particles are attached straight to the game's name, as in "Ninefold를"; the right particle
// depends on the sound the name ends in, so a new name could require a different one. The
// sentences keep to a polite, conversational style that new rows should match.
const Phrase kPhrases[] = {
    {" Coins", " 코인"},
    {"No moves left", "놓을 자리가 없어요"},
    {"Keep going: a free bomb clears room on the board.", "계속하세요: 무료 폭탄이 보드에 자리를 만들어 줘요."},
    {"Watch a video", "동영상 보기"},
    {"Level up!", "레벨 업!"},
    {"Reward", "보상"},
    {"Collect", "받기"},
    {"Paused", "일시 정지"},
    {"Sound", "효과음"},
    {"Music", "배경음악"},
    {"Continue", "이어하기"},
    {"Resume", "계속하기"},
    {"Home", "홈"},
    {"Leave Ninefold?", "Ninefold를 종료할까요?"},
    {"Your game is saved. Come back soon!", "게임이 저장되었어요. 곧 다시 만나요!"},
    {"Come back soon!", "곧 다시 만나요!"},
    {"Stay", "계속하기"},
    {"Quit", "종료"},
    {"No internet connection", "인터넷 연결 없음"},
    {"Please check your connection and try again.", "연결 상태를 확인하고 다시 시도해 주세요."},
    {"OK", "확인"},
    {"Score", "점수"},
    {"New best!", "최고 기록!"},
    {"Challenge complete!", "챌린지 완료!"},
    {"Another day, another win.", "오늘도 승리!"},
    {"So close!", "아쉬워요!"},
    {"The board filled up before 96%.", "96%에 도달하기 전에 보드가 가득 찼어요."},
    {"New Game", "새 게임"},
    {"Play Again", "다시 하기"},
    {"Daily Challenge", "일일 챌린지"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "아홉 칸에는 카운터가 있어요. 그 칸을 지나는 줄을 지워 숫자를 줄이세요."},
    {"Reach 96% to complete the day.", "96%에 도달하면 오늘의 챌린지 완료!"},
    {"Let's play", "시작하기"},
    {"Out of bombs", "폭탄이 없어요"},
    {"A bomb clears the area around any cell.", "폭탄은 원하는 칸 주변을 한 번에 지워요."},
    {"Tap a cell to use the bomb", "칸을 탭하여 폭탄을 사용하세요"},
    {"Combo!", "콤보!"},
    {"Version", "버전"},
    {"Your privacy", "개인정보 보호"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "광고를 표시하고 게임 이용 방식을 파악하기 위해 몇 가지 서비스를 사용해요. 게임을 시작하려면 개인정보 처리방침을 읽고 동의해 주세요."},
    {"Privacy Policy", "개인정보 처리방침"},
    {"Accept", "동의"},
    {"Loading", "로딩 중"},
    {"Settings", "설정"},
    {"Notifications", "알림"},
    {"Rate us", "평가하기"},
    {"Share", "공유"},
    {"Language", "언어"},
    {"Privacy choices", "개인정보 설정"},
    {"Play", "플레이"},
    {"Hex", "육각형"},
    {"Best", "최고"},
    {"Best Score", "최고 점수"},
    {"Enjoying Ninefold?", "Ninefold 재미있나요?"},
    {"Not really", "별로예요"},
    {"Love it!", "최고예요!"},
    {"Something went wrong", "문제가 발생했어요"},
    {"Try now", "지금 해보기"},
    {"Later", "나중에"},
    {"Close", "닫기"},
    {"Level {0}", "레벨 {0}"},
    {"Yes", "예"},
    {"No", "아니요"},
    {"Try our Sudoku!", "스도쿠도 즐겨 보세요!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Ninefold 제작진이 만든 편안한 숫자 퍼즐. 무료로 즐기세요."},
    {"A quick rating in the store helps us a lot. Thank you!", "스토어에서 평가해 주시면 큰 힘이 돼요. 감사합니다!"},
    {"I like it", "좋아요"},
    {"Privacy options", "개인정보 옵션"},
    {"The privacy options could not be shown. Please try again later.", "개인정보 옵션을 표시할 수 없어요. 잠시 후 다시 시도해 주세요."},
    {"Colour symbols", "색상 기호"},
    {"Drop the square to fill the row", "블록을 놓아 가로줄을 채우세요"},
    {"Now fill the column", "이제 세로줄을 채우세요"},
    {"Fill the 3 × 3 square", "3 × 3 칸을 채우세요"},
};

}  // namespace

// Hands out a pack that is made on the first request. If two threads ask at the same moment, one
// builds it and the other waits, so neither can see it half filled.
const LanguagePack& korean() {
  // Month 3 and day 5 go through "{m}월 {d}일" to give "3월 5일", and the longer pattern puts the year
  // with 년 in front. {m} is the bare number; the list entries already contain 월, so {M} here would
  // print it twice. Unlike the patterns' parts, the percent sign takes no space, matching the
  // "96%" sentences above. The row count comes from std::size, so it follows the table whenever
  // rows change.
  static const LanguagePack pack{
      "Korean",
      "ko-KR",
      "한국어",
      ",",
      1,
      "{0}%",
      {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"},
      {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"},
      "{m}월 {d}일",
      "{y}년 {m}월 {d}일",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // What leaves here is a reference to constant data, so one caller cannot alter the texts another
  // caller sees.
  return pack;
}

}  // namespace ninefold::lang
