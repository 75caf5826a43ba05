/*
 * Returns the pictures that go with the report pages as base64 text built into the program, so
 * that getting them reads no picture file. Each function hands back one whole literal and keeps no
 * state, so the calls may come in any order and be repeated. The text is not picture data yet: it
 * has to be decoded to bytes before it is written out, with the line breaks passed over. Changing
 * a single character alters or breaks the picture, so a new picture means replacing its whole
 * text.
 */
#include "common/reports/ReportPictures.h"

namespace tq::reports {

// The compiler joins the adjacent pieces into one string, with nothing between them but the CR LF
// written at the end of each piece except the last. A full line has 76 characters, that is 19
// groups of 4, and so carries 57 bytes. The last line has 40 characters and no "=", so it ends on
// a whole group of 3 bytes.
QString logoPictureText() {
  // QStringLiteral lays the text out at compile time, so a call copies no characters; a caller
  // that changes its string gets a copy of its own.
  return QStringLiteral(
      "/9j/4AAQSkZJRgABAQEAYABgAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0a\r\n"
      "HBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgNDRgyIRwhMjIyMjIy\r\n"
      "MjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjL/wAARCABQALwDASIA\r\n"
      "AhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUFBAQA\r\n"
      "AAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3\r\n"
      "ODk6Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWm\r\n"
      "p6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEA\r\n"
      "AwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSEx\r\n"
      "BhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElK\r\n"
      "U1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3\r\n"
      "uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwDzsCni\r\n"
      "mgU8V7Z5gop4FNFPFAhwpwpBTxQAop4pAKcKYhRTxTRTxQIcKeKaKeKYhwpwpBTxQAopwpBTxTEK\r\n"
      "KeKaKeKAHAU8U0U8UxCinikFOFAhwp1IKdimBwQp4pop4rI2FFPFIK0NG0qfW9XttNtnjSa4barS\r\n"
      "EhQcZ5wCe3pReyuw3KYp4r0IfBrxF/z+6X/39k/+Ipw+DfiH/n80v/v7J/8AEVl7en3L9lPsefCn\r\n"
      "CnzwNbXMsDkFo3KEjpkHFNFbIzHCniminimIUU8UgFOFAhwp4popwpgOAp4poFPFAhwpwpBWroWh\r\n"
      "3PiDUDZ2jwpIEL5lJAwMegPrSbSV2CTbsjOFPArWk8OXkPiQaE0kBuiyrvDHZkqGHOM9D6Uuu+H7\r\n"
      "vw9dx293JC7yJvBiYkYyR3A9KFOLaV9xuEkm7GWKcKQU4VRA4U7FIKfTA4EU8CminisjYcKmt5pr\r\n"
      "aZZoJXilQ5V42KsPoRUQp4oA9R+EmqajfeJ7uO7v7q4QWbMFmmZwDvTnBPvVHx1q99bfEW8txql7\r\n"
      "b2YeEMsU7qFUxoWwAfcmpPg1/wAjXef9eLf+hpU2tpZSfG8rqAQ2pmh3B/uk+Su3PtuxXLoq0tOh\r\n"
      "vq6a9S7BaeArhv3Wg65eo55uljmZT78MD+lZfxA8EWnhyG21DTXk+yTv5bRyHJRsEjB64IB6+leg\r\n"
      "+Kk8XnULYaBc21rp4j/fzSBPkOTkncD8oGOnvWb8WDu8GWh3783cZ3f3vkfms6dR88bPfzuXOC5X\r\n"
      "psUdI8DeHb/wJa39zF9muHhEkt35r/KAcscE7egPasK+tPBd1qWh2mhh5TJfRxXW8ygvGWA74689\r\n"
      "MV08xI+CK4OP9EQf+PivMvDP/I1aP/1+w/8AoYrSmpS5pNvRsidlypLex6X4h8JeCtCltru+WS2t\r\n"
      "zlRbxu7mZuOSSSQAPTHWsvxr4N0iy8Pxa3om5ITsLJvLKyN0YbuR1H51J8YCftekjtsl/mta2vf8\r\n"
      "kbtv+vW1/mlRByShK71ZUlFuUbbGJdeGdHufhpHrVhZ+XepErSOJXOSG2vwSQO5q7aeB9Ml8ALdv\r\n"
      "bZ1V7RrhJPMbJ/iHy5x0wOnepfhrKmq+FdU0WZuAWH0SRcfzBP41qPq0dt8SbPR0IFulj9n2HoGI\r\n"
      "3j9FUfjRKc03BPbX5BGMGlJrfQ5zQfDWkDwBc63qdp50+2R4mMjrgD5VGAQPvD9ag8IeDbTUdLl1\r\n"
      "rWJXjsY9xVFONwX7zE+nXpzxXQePfK0PwRaaPbn5ZHWL6qvzE/nj86sfD7VFuvCX9n2ssSahaiQK\r\n"
      "knTkllYgckZODj0pupP2bmnu/wABKEedRfRfiZlhoXg3xSlxbaQlzaXMS7gzMxyOmcEnIz9DVLwD\r\n"
      "ZS6d44ubOcASwwyI2OnDL0rp4rnx88/lvZaVGuceYxJX9GJ/SsTwtNPP8S9Re6MRnCSI5iBCkqVX\r\n"
      "IB+lClJxkr3Vu9w5VzRdtb9rEV9/yWBf+u0X/opab8Tv+Q5Z/wDXt/7M1Pvf+SwL/wBdov8A0UtN\r\n"
      "+J3/ACHLP/r2/wDZmq4fxIehE/gn6nECnCkFPFdxyCin0gp2KBHAinikAp4rI3FFPFNAp4piLVjf\r\n"
      "3unSmWxu7i1kZdpeCQoSOuMg9OBRc3Vxe3DXF1PLPO+N0krlmbAwMk89AKgFOFFluFy/Jq+pz2ot\r\n"
      "ZdRu5LcDAhedimPpnFOudX1O+t1t7vUbu4hUgrHLOzqCOAQCcVRAp4pcqC7L39rak1j9hOo3ZtMb\r\n"
      "fIMzeXjrjbnFQQySQypLE7RyIwZHQ4Kkcgg9jUYFPFUkhNst3eo32olDe3txclMhTPKz7c+mTxUr\r\n"
      "6rqUtmLOTULp7UAKIGmYoAOg25xxgVRFPFKyFdlqz1C909mayvLi2ZhhjDKyEj3wacb68e9+2tdz\r\n"
      "m6yD55kO/I4B3daqgU8U7ILst3Wo32obPtt7cXOzOzzpWfbnrjJ46Co4pJIZFkidkdeQynBH41GK\r\n"
      "eKaS2E2X5NZ1WePy5tTvJE/uvOxH5E1Fa3dzZS+ba3EsEmMb4nKnHpkVAKcBRyrYLstG+u3vPtjX\r\n"
      "U5usg+cZDvyBgfN16U65vLq+cPd3M1w6jAaWQuQPTmqwp4oshXYop4pop4qhDhTsUgp2KBHBCnim\r\n"
      "inisjccKcKQU8UxCinCkFPAoEKKeKQU4UwHAU8U0U8UCHCnCminimIcBThSCnigBRTxTQKeKYhwp\r\n"
      "4FNFPFACiniminigQ4U4Ugp4FMQop2KQU8UwP//Z");
}

// Laid out like the logo's text. The last line is just "2Q==", where two "=" mean that the final
// group carries a single byte; dropping that short line would cut the end off the picture.
QString headerPictureText() {
  return QStringLiteral(
      "/9j/4AAQSkZJRgABAQEAYABgAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0a\r\n"
      "HBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgNDRgyIRwhMjIyMjIy\r\n"
      "MjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjL/wAARCABSAEADASIA\r\n"
      "AhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUFBAQA\r\n"
      "AAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3\r\n"
      "ODk6Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWm\r\n"
      "p6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEA\r\n"
      "AwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSEx\r\n"
      "BhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElK\r\n"
      "U1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3\r\n"
      "uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwD2vNGa\r\n"
      "ZmjNamY/NGaZmjNAD80ZpmaM0APzRmmZozQAzNGajzRmqFckzRmo80ZoC5JmjNR5ozQFyTNGajzR\r\n"
      "mgLjM0ZqPNGaokkzRmo80ZoAkzRmo80ZoAkzRmo80ZoAZmjNR5ozVCuSZozUeaM0BckzRmo80ZoC\r\n"
      "5JmjNR5ozQFxmaM1HmjNMkkzRmo80ZoAkzRmo80ZoAkzRmo80ZoAbRRRTEFFFFABRRRQAUUUUAf/\r\n"
      "2Q==");
}

// Short enough for one line, so it holds no CR LF: 48 characters are 12 groups of 4, and the one
// "=" leaves 12 * 3 - 1 = 35 bytes. Code that decodes these texts meets both forms, with line
// breaks and without.
QString backgroundPictureText() {
  return QStringLiteral(
      "R0lGODlhAQABAIAAAPf38gAAACwAAAAAAQABAAACAkQBADs=");
}

}  // namespace tq::reports
