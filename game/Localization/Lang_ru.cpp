// Russian (ru-RU): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Provides the Russian texts and the locale values that go with them, gathered into one pack that
// callers read and can't modify. russian() connects the two parts: it creates the pack on demand
// and passes it the table defined here. Several keys may end in the same word, as Let's play, Play
// and Try now all give Играть, so a row is known by its English key and not by its translation.
// The Cyrillic text stands directly in the literals, so the file has to be saved and compiled in
// an encoding that keeps it intact.
const Phrase kPhrases[] = {
    {" Coins", " монет"},
    {"No moves left", "Ходов больше нет"},
    {"Keep going: a free bomb clears room on the board.", "Играйте дальше: бесплатная бомба освободит место на поле."},
    {"Watch a video", "Смотреть видео"},
    {"Level up!", "Новый уровень!"},
    {"Reward", "Награда"},
    {"Collect", "Забрать"},
    {"Paused", "Пауза"},
    {"Sound", "Звук"},
    {"Music", "Музыка"},
    {"Continue", "Продолжить"},
    {"Resume", "Продолжить"},
    {"Home", "В меню"},
    {"Leave Ninefold?", "Выйти из Ninefold?"},
    {"Your game is saved. Come back soon!", "Игра сохранена. Возвращайтесь скорее!"},
    {"Come back soon!", "Возвращайтесь скорее!"},
    {"Stay", "Остаться"},
    {"Quit", "Выйти"},
    {"No internet connection", "Нет подключения к интернету"},
    {"Please check your connection and try again.", "Проверьте подключение и повторите попытку."},
    {"OK", "ОК"},
    {"Score", "Счёт"},
    {"New best!", "Новый рекорд!"},
    {"Challenge complete!", "Испытание пройдено!"},
    {"Another day, another win.", "Новый день — новая победа."},
    {"So close!", "Почти получилось!"},
    {"The board filled up before 96%.", "Поле заполнилось раньше, чем вы набрали 96\u00A0%."},
    {"New Game", "Новая игра"},
    {"Play Again", "Ещё раз"},
    {"Daily Challenge", "Испытание дня"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "В девяти клетках есть счётчики. Очищайте линии через эти клетки, чтобы уменьшать счётчики."},
    {"Reach 96% to complete the day.", "Наберите 96\u00A0%, чтобы пройти день."},
    {"Let's play", "Играть"},
    {"Out of bombs", "Бомбы закончились"},
    {"A bomb clears the area around any cell.", "Бомба очищает область вокруг любой клетки."},
    {"Tap a cell to use the bomb", "Коснитесь клетки, чтобы взорвать бомбу"},
    {"Combo!", "Комбо!"},
    {"Version", "Версия"},
    {"Your privacy", "Ваши данные"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Мы используем несколько сервисов, чтобы показывать рекламу и понимать, как люди играют. Прочитайте и примите нашу политику конфиденциальности, чтобы начать игру."},
    {"Privacy Policy", "Конфиденциальность"},
    {"Accept", "Принять"},
    {"Loading", "Загрузка"},
    {"Settings", "Настройки"},
    {"Notifications", "Уведомления"},
    {"Rate us", "Оцените нас"},
    {"Share", "Поделиться"},
    {"Language", "Язык"},
    {"Privacy choices", "Настройки приватности"},
    {"Play", "Играть"},
    {"Hex", "Соты"},
    {"Best", "Рекорд"},
    {"Best Score", "Лучший счёт"},
    {"Enjoying Ninefold?", "Нравится Ninefold?"},
    {"Not really", "Не очень"},
    {"Love it!", "Очень!"},
    {"Something went wrong", "Что-то пошло не так"},
    {"Try now", "Играть"},
    {"Later", "Позже"},
    {"Close", "Закрыть"},
    {"Level {0}", "Уровень {0}"},
    {"Yes", "Да"},
    {"No", "Нет"},
    {"Try our Sudoku!", "Попробуйте наше судоку!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Спокойная числовая головоломка от создателей Ninefold. Бесплатно."},
    {"A quick rating in the store helps us a lot. Thank you!", "Короткая оценка в магазине нам очень поможет. Спасибо!"},
    {"I like it", "Нравится"},
    {"Privacy options", "Настройки конфиденциальности"},
    {"The privacy options could not be shown. Please try again later.", "Не удалось открыть настройки конфиденциальности. Повторите попытку позже."},
    {"Colour symbols", "Символы цветов"},
    {"Drop the square to fill the row", "Поставьте квадрат, чтобы заполнить ряд"},
    {"Now fill the column", "Теперь заполните столбец"},
    {"Fill the 3 × 3 square", "Заполните квадрат 3 × 3"},
};

}  // namespace

// Hands out the Russian pack, making it on the first call. A program that never asks for Russian
// doesn't run this initialisation.
const LanguagePack& russian() {
  // Months come in two grammatical forms. Май is the nominative for a month on its own, and мая is
  // the genitive needed after a day, so 9, мая and 2024 give 9 мая 2024 г. with the long pattern.
  // The closing г. is the usual short form for the year, and the no-break space before it keeps it
  // on the same line as the year. The escape takes exactly four hex digits, so the letter after it
  // is not absorbed.
  static const LanguagePack pack{
      "Russian",
      "ru-RU",
      "Русский",
      "\u00A0",
      1,
      "{0}\u00A0%",
      {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"},
      {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября", "октября", "ноября", "декабря"},
      "{d} {M}",
      "{d} {M} {y}\u00A0г.",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // Returning by reference avoids copying the pack with its month names and keeps all callers on
  // the same data.
  return pack;
}

}  // namespace ninefold::lang
